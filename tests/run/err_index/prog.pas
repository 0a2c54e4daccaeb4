program index(output);
{ An array index one past the upper bound. }
var
  a: array[1..5] of integer;
  i: integer;
begin
  for i := 1 to 5 do a[i] := i * i;
  writeln('a[5] = ', a[5]: 1);
  i := 6;
  a[i] := 0;
  writeln('not reached')
end.
