program classics(output);
{ A few classic programs together: eight queens, the sieve of
  Eratosthenes over a set and over an array, quicksort, and the greatest
  common divisor. }
const
  size = 2000;
var
  fails, n: integer;
  solutions: integer;
  col: array[1..8] of integer;
  sieve: set of 0..127;
  composite: array[2..1000] of boolean;
  data: array[1..size] of integer;
  seed, i, j, count, checksum: integer;
  sorted: boolean;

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

function safe(row, c: integer): boolean;
var r: integer;
  ok: boolean;
begin
  ok := true;
  for r := 1 to row - 1 do
    if (col[r] = c) or (abs(col[r] - c) = row - r) then ok := false;
  safe := ok
end;

procedure place(row: integer);
var c: integer;
begin
  if row > 8 then solutions := solutions + 1
  else
    for c := 1 to 8 do
      if safe(row, c) then
      begin
        col[row] := c;
        place(row + 1)
      end
end;

procedure quicksort(lo, hi: integer);
var i, j, pivot, tmp: integer;
begin
  i := lo; j := hi;
  pivot := data[(lo + hi) div 2];
  repeat
    while data[i] < pivot do i := i + 1;
    while data[j] > pivot do j := j - 1;
    if i <= j then
    begin
      tmp := data[i]; data[i] := data[j]; data[j] := tmp;
      i := i + 1; j := j - 1
    end
  until i > j;
  if lo < j then quicksort(lo, j);
  if i < hi then quicksort(i, hi)
end;

function gcd(a, b: integer): integer;
begin
  if b = 0 then gcd := a else gcd := gcd(b, a mod b)
end;

begin
  fails := 0; n := 0;
  solutions := 0;
  place(1);
  t(solutions, 92);

  sieve := [2..127];
  for i := 2 to 11 do
    if i in sieve then
    begin
      j := i * i;
      while j <= 127 do
      begin
        sieve := sieve - [j];
        j := j + i
      end
    end;
  count := 0;
  for i := 0 to 127 do
    if i in sieve then count := count + 1;
  t(count, 31);

  for i := 2 to 1000 do composite[i] := false;
  for i := 2 to 31 do
    if not composite[i] then
    begin
      j := i * i;
      while j <= 1000 do
      begin
        composite[j] := true;
        j := j + i
      end
    end;
  count := 0;
  for i := 2 to 1000 do
    if not composite[i] then count := count + 1;
  t(count, 168);

  { pseudo-random numbers 0..442, kept small so that nothing overflows }
  seed := 1;
  checksum := 0;
  for i := 1 to size do
  begin
    seed := (seed * 73 + 41) mod 443;
    data[i] := seed;
    checksum := (checksum + seed) mod 10000
  end;
  quicksort(1, size);
  sorted := true;
  for i := 2 to size do
    if data[i - 1] > data[i] then sorted := false;
  t(ord(sorted), 1);
  j := 0;
  for i := 1 to size do j := (j + data[i]) mod 10000;
  t(ord(j = checksum), 1);

  t(gcd(32767, 1024), 1);
  t(gcd(30030, 9009), 3003);
  t(gcd(17 * 19 * 23, 19 * 23 * 29), 437);

  if fails = 0 then
    writeln('classics: ok')
  else
    writeln('classics: ', fails: 1, ' failed')
end.
