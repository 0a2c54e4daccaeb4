program numberrange(input, output);
{ A number read from the input that does not fit in an integer. }
var
  i: integer;
begin
  read(i);
  writeln(i: 1);
  read(i);
  writeln('not reached')
end.
