program trace(output);
var
  k: integer;

procedure inner(d: integer);
begin
  k := 100 div d
end;

procedure outer(d: integer);
begin
  inner(d - 1)
end;

begin
  outer(2);
  writeln(k: 1);
  outer(1)
end.
