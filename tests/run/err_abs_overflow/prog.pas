program absoverflow(output);
{ abs(-32768) does not fit. }
var
  i: integer;
begin
  i := -maxint - 1;
  writeln(abs(i): 1);
  writeln('not reached')
end.
