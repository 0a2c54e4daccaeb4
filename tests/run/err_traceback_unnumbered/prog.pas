program unnumbered(output);
{ Without line records the traceback shows no line numbers. }
(*$N-*)
var
  i: integer;

procedure fail(k: integer);
begin
  i := 10 div k
end;

begin
  writeln('start');
  fail(0)
end.
