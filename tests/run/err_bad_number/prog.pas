program badnumber(input, output);
{ A letter where a number is read. }
var
  i: integer;
begin
  read(i);
  writeln(i: 1);
  read(i);
  writeln('not reached')
end.
