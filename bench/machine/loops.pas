program loops(output);
{ Nested loops over arrays: matrix products and a bubble sort. }
const n = 48;
type matrix = array[1..n, 1..n] of integer;
var a, b, c: matrix;
    v: array[1..600] of integer;
    i, j, k, r, s, t: integer;
begin
  for i := 1 to n do
    for j := 1 to n do begin
      a[i, j] := (i * 7 + j * 3) mod 10;
      b[i, j] := (i * 5 + j * 11) mod 10
    end;
  for r := 1 to 60 do
    for i := 1 to n do
      for j := 1 to n do begin
        s := 0;
        for k := 1 to n do s := s + a[i, k] * b[k, j];
        c[i, j] := s mod 1000
      end;
  s := 0;
  for i := 1 to n do s := (s + c[i, i]) mod 10000;
  for r := 1 to 12 do begin
    for i := 1 to 600 do v[i] := ((i mod 100) * 79 + i) mod 1000;
    for i := 1 to 599 do
      for j := 1 to 600 - i do
        if v[j] > v[j + 1] then begin
          t := v[j]; v[j] := v[j + 1]; v[j + 1] := t
        end
  end;
  writeln(s, ' ', v[1], ' ', v[300], ' ', v[600])
end.
