program setelement(output);
{ A set element beyond 127. }
var
  s: set of 0..127;
  i: integer;
begin
  i := 128;
  s := [i];
  writeln('not reached')
end.
