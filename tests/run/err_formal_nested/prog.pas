program formalnested(output);
{ A nested procedure cannot be passed as a routine parameter: its
  descriptor has no room for the static link. }
(*$Z+*)
procedure apply(procedure p);
begin
  p
end;

procedure outer;
var count: integer;
  procedure inner;
  begin
    count := count + 1
  end;
begin
  count := 0;
  writeln('passing');
  apply(inner);
  writeln(count)
end;

begin
  outer
end.
