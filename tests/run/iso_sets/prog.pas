program sets(output);
{ Sets over 0..127: constructors with ranges, the set operators, the
  relations, membership at both ends and outside the base range. }
type
  small = set of 0..127;
  colour = (red, green, blue, white);
  colours = set of colour;
  letters = set of 'a'..'z';
var
  fails, n: integer;
  a, b, c, e: small;
  i, j, lo, hi, count: integer;
  cs: colours;
  col: colour;
  ls: letters;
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

function card(s: small): integer;
var i, k: integer;
begin
  k := 0;
  for i := 0 to 127 do
    if i in s then k := k + 1;
  card := k
end;

function low(s: small): integer;
var i: integer;
begin
  i := 0;
  while not (i in s) and (i < 127) do i := i + 1;
  low := i
end;

begin
  fails := 0; n := 0;
  e := [];
  t(card(e), 0);
  lo := 0; hi := 127;
  a := [lo..hi];
  t(card(a), 128);
  t(ord(0 in a), 1);
  t(ord(127 in a), 1);
  i := 128;
  t(ord(i in a), 0);
  i := -1;
  t(ord(i in a), 0);
  i := 32767;
  t(ord(i in a), 0);

  b := [0, 7, 8, 15, 16, 63, 64, 126, 127];
  t(card(b), 9);
  c := [lo + 5..lo + 10, 100];
  t(card(c), 7);
  t(low(c), 5);
  lo := 10; hi := 5;
  c := [lo..hi];
  t(card(c), 0);

  { union, intersection, difference }
  a := [1..10]; b := [5..15];
  t(card(a + b), 15);
  t(card(a * b), 6);
  t(card(a - b), 4);
  t(card(b - a), 5);
  t(low(b - a), 11);
  t(card(a * []), 0);
  t(card(a + [127]), 11);

  { relations }
  t(ord(a = [1..10]), 1);
  t(ord(a <> b), 1);
  t(ord([2, 3] <= a), 1);
  t(ord(a <= [2, 3]), 0);
  t(ord(a >= [1, 10]), 1);
  t(ord([] <= a), 1);
  t(ord(a <= a), 1);
  t(ord([0..127] = [0..63] + [64..127]), 1);

  { building a set element by element: the multiples of 7 }
  a := [];
  for i := 0 to 127 do
    if i mod 7 = 0 then a := a + [i];
  t(card(a), 19);
  count := 0;
  for i := 0 to 18 do
    if i * 7 in a then count := count + 1;
  t(count, 19);

  { sets of an enumeration and of a char range }
  cs := [red, blue];
  cs := cs + [white] - [red];
  count := 0;
  for col := red to white do
    if col in cs then count := count * 10 + ord(col) + 1;
  t(count, 34);
  ls := [];
  for ch := 'a' to 'z' do
    if ch in ['a', 'e', 'i', 'o', 'u'] then ls := ls + [ch];
  count := 0;
  for ch := 'a' to 'z' do
    if ch in ls then count := count + 1;
  t(count, 5);
  t(ord('z' in ls), 0);

  if fails = 0 then
    writeln('sets: ok')
  else
    writeln('sets: ', fails: 1, ' failed')
end.
