program overflowmul(output);
{ -128 * 256 fits, 128 * 256 does not. }
var
  i, j: integer;
begin
  i := -128; j := 256;
  writeln(i * j);
  i := 128;
  writeln(i * j);
  writeln('not reached')
end.
