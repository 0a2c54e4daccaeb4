program divoverflow(output);
{ -32768 div -1 is 32768, which does not fit. }
var
  i, j: integer;
begin
  i := -maxint; j := -1;
  writeln(i div j: 1);
  i := i - 1;
  writeln(i div j: 1);
  writeln('not reached')
end.
