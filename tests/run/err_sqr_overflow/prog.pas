program sqroverflow(output);
{ sqr(181) fits, sqr(182) does not. }
var
  i: integer;
begin
  i := 181;
  writeln(sqr(i): 1);
  i := i + 1;
  writeln(sqr(i): 1);
  writeln('not reached')
end.
