program strings(output);
{ Packed character arrays: filling, copying, comparing and scanning. }
type str = packed array[1..40] of char;
var a, b, c: str;
    i, j, r, n, eq, less: integer;
    ch: char;
begin
  n := 0; eq := 0; less := 0;
  for r := 1 to 30000 do begin
    for i := 1 to 40 do a[i] := chr(ord('a') + (i * (r mod 26)) mod 26);
    b := a;
    c := 'the quick brown fox jumps over lazy dogs';
    if a = b then eq := (eq + 1) mod 10000;
    if a < c then less := (less + 1) mod 10000;
    b[40] := 'z';
    if a <> b then eq := (eq + 1) mod 10000;
    for j := 1 to 40 do begin
      ch := c[j];
      if (ch >= 'a') and (ch <= 'm') then n := (n + 1) mod 10000
    end
  end;
  writeln(n, ' ', eq, ' ', less)
end.
