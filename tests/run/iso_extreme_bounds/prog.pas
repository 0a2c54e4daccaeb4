program extremebounds(output);
{ Arrays indexed at the very ends of the integer range, with for loops
  running up to the last integer and down to the first. }
var
  top: array[32760..32767] of integer;
  bottom: array[-32767..-32760] of integer;
  i, sum: integer;
begin
  for i := 32760 to maxint do top[i] := i - 32760;
  for i := -32760 downto -32767 do bottom[i] := i + 32767;
  sum := 0;
  for i := 32760 to 32767 do sum := sum + top[i];
  for i := -32767 to -32760 do sum := sum + bottom[i] * 10;
  writeln(sum: 1, ' ', top[maxint]: 1, ' ', bottom[-32767]: 1, ' ',
    bottom[-32760]: 1)
end.
