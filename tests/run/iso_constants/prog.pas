program constants(output);
{ Constant definitions of every kind, used as bounds, labels and values;
  anonymous types in variable declarations. }
const
  low = -3;
  high = 4;
  span = high;
  neg = -high;
  pi = 3.14159;
  minuspi = -pi;
  star = '*';
  title = 'consts';
  big = maxint;
type
  range = low..high;
  table = array[range] of integer;
var
  fails, n: integer;
  tab: table;
  k: range;
  mood: (glad, sad, mad);
  digits: 0..9;
  s: packed array[1..6] of char;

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

function classify(v: integer): integer;
begin
  case v of
    low: classify := 1;
    neg: classify := 2;
    high: classify := 3;
    0: classify := 4
  end
end;

begin
  fails := 0; n := 0;
  for k := low to high do tab[k] := k * span;
  t(tab[low], -12);
  t(tab[high], 16);
  t(classify(-3), 1);
  t(classify(-4), 2);
  t(classify(4), 3);
  t(classify(0), 4);
  t(neg, -4);
  t(big, 32767);
  t(round(pi * 100), 314);
  t(round(minuspi * 100), -314);
  t(ord(star), 42);
  s := title;
  writeln(s, star: 3, pi: 8: 3, minuspi: 8: 3);
  mood := sad;
  t(ord(mood), 1);
  mood := succ(mood);
  t(ord(mood = mad), 1);
  digits := 9;
  t(digits, 9);

  if fails = 0 then
    writeln('constants: ok')
  else
    writeln('constants: ', fails: 1, ' failed')
end.
