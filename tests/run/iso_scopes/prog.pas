program scopes(output);
{ Constants, types and variables at several levels; inner declarations hide
  outer ones, and inner routines reach the variables of every enclosing one. }
const
  ten = 10;
  mten = -ten;
  letter = 'q';
  greeting = 'hello';
type
  colour = (red, green, blue, black);
  small = 1..ten;
  hue = green..black;
var
  fails, n: integer;
  x, y: integer;
  c: colour;
  h: hue;
  s: small;
  word: packed array[1..5] of char;

procedure t(got, want: integer);
begin
  n := n + 1;
  write(n: 3, got: 7);
  if got <> want then
  begin
    write(' want ', want: 1);
    fails := fails + 1
  end;
  writeln
end;

function later(k: integer): integer; forward;

procedure outer(a: integer);
const
  ten = 100;                   { hides the global ten }
var
  x: integer;                  { hides the global x }

  procedure middle(b: integer);
  var
    y: integer;                { hides the global y }

    procedure inner(c: integer);
    var
      a: integer;              { hides outer's parameter a }
    begin
      a := 1000;
      t(a, 1000);
      t(c, 3);
      t(b, 2);
      t(ten, 100);
      x := x + 1;              { outer's x }
      y := y + 10              { middle's y }
    end;

  begin
    y := 5;
    inner(b + 1);
    t(y, 15);
    t(x, 8)
  end;

begin
  x := 7;
  middle(a + 1);
  t(x, 8);
  t(a, 1);
  t(ten, 100)
end;

function later;
begin
  if k <= 0 then
    later := 0
  else
    later := k + later(k - 1)
end;

begin
  fails := 0; n := 0;
  x := 11; y := 22;
  outer(1);
  t(x, 11);
  t(y, 22);
  t(ten, 10);
  t(mten, -10);
  t(ord(letter), 113);
  word := greeting;
  t(ord(word[1]), 104);
  t(ord(word[5]), 111);
  t(later(4), 10);

  c := red;
  t(ord(c), 0);
  c := succ(c);
  t(ord(c), 1);
  h := black;
  t(ord(h), 3);
  h := pred(h);
  t(ord(h), 2);
  t(ord(h > c), 1);
  t(ord(blue < green), 0);
  s := ten;
  t(s, 10);
  s := s - 9;
  t(s, 1);

  if fails = 0 then
    writeln('scopes: ok')
  else
    writeln('scopes: ', fails: 1, ' failed')
end.
