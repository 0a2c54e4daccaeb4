program modnegative(output);
{ mod with a negative right operand is an error. }
var
  i, j: integer;
begin
  i := -7; j := 2;
  writeln(i mod j: 1);
  j := -2;
  writeln(i mod j: 1);
  writeln('not reached')
end.
