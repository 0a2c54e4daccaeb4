program readnumbers(input, output);
{ Reading numbers until eof: after the last number the line end is still
  there, so one more read runs past the end of the input. }
var
  x, sum: integer;
begin
  sum := 0;
  while not eof do
  begin
    read(x);
    sum := sum + x;
    writeln(sum: 1)
  end;
  writeln('not reached')
end.
