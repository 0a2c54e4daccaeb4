program overflowneg(output);
{ The negation of -32768 does not fit. }
var
  i: integer;
begin
  i := -maxint - 1;
  writeln(i);
  i := -i;
  writeln('not reached')
end.
