program statements(output);
{ Every statement of ISO Pascal: assignment, compound, empty, if, case,
  while, repeat, for (both directions, up to the integer limits), with and
  goto (forward, backward, out of loops). }
label 1, 2, 99;
type
  day = (mon, tue, wed, thu, fri, sat, sun);
  point = record x, y: integer end;
  shape = record corner: point; size: integer end;
var
  fails, n: integer;
  i, j, k, sum: integer;
  d: day;
  ch: char;
  sh: shape;
  log: packed array[1..12] of char;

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

function kind(v: integer): integer;
begin
  case v of
    -5: kind := -50;
    0: kind := 0;
    1, 3, 5: kind := 1;
    2, 4: kind := 2;
    993: kind := 99
  end
end;

function weekend(d: day): boolean;
begin
  case d of
    mon, tue, wed, thu, fri: weekend := false;
    sat, sun: weekend := true
  end
end;

begin
  fails := 0; n := 0;

  { if, with and without else; a dangling else binds to the inner if }
  i := 3;
  if i > 2 then j := 1 else j := 2;
  t(j, 1);
  if i > 5 then j := 1 else j := 2;
  t(j, 2);
  j := 0;
  if i > 0 then if i > 5 then j := 1 else j := 2;
  t(j, 2);
  if i < 0 then ;              { empty statement }

  { case over integers, enumerations and chars }
  t(kind(-5), -50);
  t(kind(0), 0);
  t(kind(5), 1);
  t(kind(4), 2);
  t(kind(993), 99);
  k := 0;
  for d := mon to sun do
    if weekend(d) then k := k + 1;
  t(k, 2);
  k := 0;
  for ch := 'a' to 'z' do
    case ch of
      'a', 'e', 'i', 'o', 'u': k := k + 1;
      'b', 'c', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', 'n', 'p', 'q', 'r',
      's', 't', 'v', 'w', 'x', 'y', 'z': k := k + 100
    end;
  t(k, 2105);

  { while and repeat, including bodies that never run }
  i := 0; sum := 0;
  while i < 10 do
  begin
    i := i + 1;
    sum := sum + i
  end;
  t(sum, 55);
  while i < 0 do i := 100;
  t(i, 10);
  repeat i := i - 3 until i < 0;
  t(i, -2);
  repeat i := i + 1 until true;
  t(i, -1);

  { for loops: the limit is evaluated once, and the control variable never
    passes it, not even at the ends of the integer range }
  sum := 0;
  for i := 32765 to maxint do sum := sum + 1;
  t(sum, 3);
  t(i, 32767);
  sum := 0;
  for i := -32766 downto -maxint - 1 do sum := sum + 1;
  t(sum, 3);
  t(i, -32767 - 1);
  i := 7; sum := 0;
  for i := 1 to 0 do sum := sum + 1;
  t(sum, 0);
  t(i, 7);
  k := 3; sum := 0;
  for i := 1 to k do
  begin
    k := 10;
    sum := sum + i
  end;
  t(sum, 6);
  sum := 0;
  for i := 5 downto 1 do
    for j := i to 5 do
      sum := sum + 1;
  t(sum, 15);
  j := 0;
  for ch := 'z' downto 'x' do j := j * 10 + (ord(ch) - 119);
  t(j, 321);

  { with, nested and on two levels of records }
  with sh do
  begin
    size := 4;
    with corner do
    begin
      x := 1;
      y := size * 2
    end
  end;
  t(sh.corner.x, 1);
  t(sh.corner.y, 8);
  with sh, corner do x := x + size;
  t(sh.corner.x, 5);

  { goto: backward to repeat a block, forward out of nested loops }
  k := 0;
1:
  k := k + 1;
  if k < 4 then goto 1;
  t(k, 4);
  sum := 0;
  for i := 1 to 10 do
    for j := 1 to 10 do
    begin
      sum := sum + 1;
      if (i = 3) and (j = 5) then goto 2
    end;
2:
  t(sum, 25);
  log := 'not skipped ';
  goto 99;
  log := 'skipped     ';
99:
  writeln(log);

  if fails = 0 then
    writeln('statements: ok')
  else
    writeln('statements: ', fails: 1, ' failed')
end.
