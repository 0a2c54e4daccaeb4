program recursion(output);
{ Recursion, value and VAR parameters handed down through several levels,
  and nested routines reading the frame of the right activation. }
type
  vec = array[1..4] of integer;
  pair = record a, b: integer end;
var
  fails, n: integer;
  g, moves: integer;
  v: vec;
  p: pair;
  trail: integer;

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

function fib(k: integer): integer;
begin
  if k < 2 then fib := k else fib := fib(k - 1) + fib(k - 2)
end;

function ack(m, k: integer): integer;
begin
  if m = 0 then ack := k + 1
  else if k = 0 then ack := ack(m - 1, 1)
  else ack := ack(m - 1, ack(m, k - 1))
end;

procedure hanoi(disks, from, onto, via: integer);
begin
  if disks > 0 then
  begin
    hanoi(disks - 1, from, via, onto);
    moves := moves + 1;
    hanoi(disks - 1, via, onto, from)
  end
end;

function isodd(k: integer): boolean; forward;

function iseven(k: integer): boolean;
begin
  if k = 0 then iseven := true else iseven := isodd(k - 1)
end;

function isodd;
begin
  if k = 0 then isodd := false else isodd := iseven(k - 1)
end;

{ VAR parameters handed on through three levels reach the caller's }
procedure bump3(var x: integer);
  procedure bump2(var y: integer);
    procedure bump1(var z: integer);
    begin
      z := z + 1;
      x := x + 10;         { the same variable, through the outer one }
      y := y + 100
    end;
  begin
    bump1(y)
  end;
begin
  bump2(x)
end;

{ value parameters are copies, also of arrays and records }
procedure spoil(w: vec; q: pair; k: integer);
begin
  w[1] := -1; q.a := -1; k := -1;
  t(w[1] + q.a + k, -3)
end;

procedure fill(var w: vec; var q: pair);
var i: integer;
begin
  for i := 1 to 4 do w[i] := i * i;
  q.a := w[2]; q.b := w[4]
end;

{ each activation's nested routine reads that activation's local }
procedure levels(depth: integer);
var mine: integer;
  procedure show;
  begin
    trail := trail * 10 + mine
  end;
begin
  mine := depth;
  if depth > 1 then levels(depth - 1);
  show
end;

{ a VAR parameter naming a local of an outer activation }
procedure chain(depth: integer; var total: integer);
var local: integer;
begin
  local := 0;
  if depth > 0 then
  begin
    chain(depth - 1, local);
    total := total + local + depth
  end
  else
    total := total + 1
end;

function sumto(k: integer): integer;
begin
  if k = 0 then sumto := 0 else sumto := k + sumto(k - 1)
end;

begin
  fails := 0; n := 0;
  t(fib(15), 610);
  t(ack(2, 3), 9);
  moves := 0;
  hanoi(10, 1, 3, 2);
  t(moves, 1023);
  t(ord(iseven(10)), 1);
  t(ord(isodd(7)), 1);
  t(ord(iseven(7)), 0);

  g := 5;
  bump3(g);
  t(g, 116);

  fill(v, p);
  t(v[3], 9);
  t(p.a, 4);
  t(p.b, 16);
  spoil(v, p, g);
  t(v[1], 1);
  t(p.a, 4);
  t(g, 116);

  trail := 0;
  levels(4);
  t(trail, 1234);

  g := 0;
  chain(3, g);
  t(g, 7);

  t(sumto(200), 20100);

  if fails = 0 then
    writeln('recursion: ok')
  else
    writeln('recursion: ', fails: 1, ' failed')
end.
