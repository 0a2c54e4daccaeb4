program functions(output);
{ Functions with results of every simple type, results set on several
  paths and read back inside nested routines; the address of a with
  statement's record is taken once. }
type
  link = ^node;
  node = record v: integer; next: link end;
  digit = 0..9;
  colour = (red, green, blue);
var
  fails, n: integer;
  p, q: link;
  s: set of 0..127;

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

function upper(c: char): char;
begin
  if (c >= 'a') and (c <= 'z') then upper := chr(ord(c) - 32)
  else upper := c
end;

function half(x: real): real;
begin
  half := x / 2
end;

function positive(i: integer): boolean;
begin
  positive := i > 0
end;

function lastdigit(i: integer): digit;
begin
  lastdigit := abs(i) mod 10
end;

function next(c: colour): colour;
begin
  if c = blue then next := red else next := succ(c)
end;

function cons(v: integer; rest: link): link;
var p: link;
begin
  new(p);
  p^.v := v; p^.next := rest;
  cons := p
end;

function length(l: link): integer;
begin
  if l = nil then length := 0 else length := 1 + length(l^.next)
end;

{ the result is assigned, then changed again by a nested procedure }
function twice(k: integer): integer;
var local: integer;
  procedure adjust;
  begin
    local := local * 2
  end;
begin
  local := k;
  adjust;
  twice := local
end;

function many(a, b, c, d, e: integer; x: real; ch: char): integer;
begin
  many := a - b + c - d + e + round(x) + ord(ch)
end;

begin
  fails := 0; n := 0;
  t(ord(upper('q')), ord('Q'));
  t(ord(upper('Q')), ord('Q'));
  t(ord(upper('5')), ord('5'));
  t(round(half(7.0) * 10), 35);
  t(round(half(half(-9.0)) * 100), -225);
  t(ord(positive(1)), 1);
  t(ord(positive(-32767 - 1)), 0);
  t(lastdigit(-32767), 7);
  t(lastdigit(1234), 4);
  t(ord(next(blue)), 0);
  t(ord(next(next(red))), 2);
  p := cons(1, cons(2, cons(3, nil)));
  t(length(p), 3);
  t(p^.next^.v, 2);
  t(twice(21), 42);
  t(twice(twice(3)), 12);
  t(many(1, 2, 3, 4, 5, 6.4, 'A'), 74);

  { with takes the record's address once: changing p inside does not
    move the fields that the with statement names }
  q := p^.next;
  with p^ do
  begin
    p := q;
    v := 100
  end;
  t(p^.v, 2);
  t(length(p), 2);

  { the quote in string constants }
  writeln('it''s', ' ''quoted''', '''');

  if fails = 0 then
    writeln('functions: ok')
  else
    writeln('functions: ', fails: 1, ' failed')
end.
