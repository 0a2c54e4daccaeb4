program modzero(output);
{ mod with a zero right operand. }
var
  i, j: integer;
begin
  i := 7; j := 0;
  writeln(i mod j);
  writeln('not reached')
end.
