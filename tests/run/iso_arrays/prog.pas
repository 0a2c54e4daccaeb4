program arrays(output);
{ Arrays: several dimensions, indices of char, enumeration and boolean
  types and negative bounds, whole-array assignment, packed arrays of char
  compared as strings, pack and unpack. }
type
  colour = (red, green, blue);
  word = packed array[1..5] of char;
  matrix = array[1..3, 1..4] of integer;
var
  fails, n: integer;
  m: matrix;
  cube: array[0..1, 0..1, 0..1] of char;
  byletter: array['a'..'e'] of integer;
  bycolour: array[colour] of colour;
  bytruth: array[boolean] of integer;
  neg: array[-3..-1] of integer;
  row, copy: array[1..4] of integer;
  w1, w2: word;
  loose: array[1..7] of char;
  i, j, k, sum: integer;
  c: colour;
  ch: char;

procedure t(got, want: integer);
begin
  n := n + 1;
  write(n: 3, got: 8);
  if got <> want then
  begin
    write(' want ', want: 1);
    fails := fails + 1
  end;
  writeln
end;

function total(var a: matrix): integer;
var i, j, s: integer;
begin
  s := 0;
  for i := 1 to 3 do
    for j := 1 to 4 do s := s + a[i, j];
  total := s
end;

function trace(a: matrix): integer;
var i: integer;
begin
  a[1, 1] := 0;                { a copy: the caller's matrix stays }
  trace := a[2, 2] + a[3, 3]
end;

begin
  fails := 0; n := 0;
  for i := 1 to 3 do
    for j := 1 to 4 do m[i, j] := 10 * i + j;
  t(m[2, 3], 23);
  t(m[3][4], 34);
  t(total(m), 270);
  t(trace(m), 55);
  t(m[1, 1], 11);
  row := m[2];
  t(row[4], 24);
  m[3] := row;
  t(m[3, 1], 21);
  copy := row;
  copy[1] := 0;
  t(row[1], 21);

  for i := 0 to 1 do
    for j := 0 to 1 do
      for k := 0 to 1 do cube[i, j, k] := chr(ord('a') + 4 * i + 2 * j + k);
  t(ord(cube[1, 0, 1]), ord('f'));
  t(ord(cube[0, 1, 1]), ord('d'));

  for ch := 'a' to 'e' do byletter[ch] := ord(ch) - ord('a');
  t(byletter['d'], 3);
  for c := red to blue do bycolour[c] := c;
  bycolour[red] := blue;
  t(ord(bycolour[red]), 2);
  t(ord(bycolour[bycolour[green]]), 1);
  bytruth[false] := -1; bytruth[true] := 1;
  t(bytruth[3 > 2] - bytruth[3 < 2], 2);
  for i := -3 to -1 do neg[i] := i * i;
  t(neg[-3] + neg[-1], 10);

  { strings: packed arrays of char compare by their characters }
  w1 := 'apple';
  w2 := 'apply';
  t(ord(w1 < w2), 1);
  t(ord(w1 = 'apple'), 1);
  t(ord(w2 > 'apple'), 1);
  t(ord(w1 <> w2), 1);
  w2 := w1;
  t(ord(w1 = w2), 1);
  w2[5] := 'E';
  t(ord(w2 < w1), 1);
  writeln(w1, ' ', w2);

  { pack and unpack between packed and unpacked arrays }
  for i := 1 to 7 do loose[i] := chr(ord('0') + i);
  pack(loose, 2, w1);
  writeln(w1);
  w2 := 'vwxyz';
  unpack(w2, loose, 3);
  for i := 1 to 7 do write(loose[i]);
  writeln;

  if fails = 0 then
    writeln('arrays: ok')
  else
    writeln('arrays: ', fails: 1, ' failed')
end.
