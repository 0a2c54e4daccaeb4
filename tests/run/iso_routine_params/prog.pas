program routineparams(output);
{ Procedures and functions passed as parameters. Formal routines take no
  arguments here, so they talk through global variables. }
(*$Z+*)
var
  fails, n: integer;
  counter, base: integer;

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

procedure incr;
begin
  counter := counter + 1
end;

procedure double;
begin
  counter := counter * 2
end;

function next: integer;
begin
  base := base + 3;
  next := base
end;

function square: integer;
begin
  square := base * base
end;

function truth: boolean;
begin
  truth := base > 10
end;

procedure times(k: integer; procedure p);
var i: integer;
begin
  for i := 1 to k do p
end;

function sum(k: integer; function f: integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 1 to k do s := s + f;
  sum := s
end;

function test(function b: boolean): integer;
begin
  if b then test := 1 else test := 0
end;

begin
  fails := 0; n := 0;
  counter := 0;
  times(5, incr);
  t(counter, 5);
  times(3, double);
  t(counter, 40);
  base := 0;
  t(sum(4, next), 30);
  t(base, 12);
  t(sum(2, square), 288);
  t(test(truth), 1);
  base := 1;
  t(test(truth), 0);

  if fails = 0 then
    writeln('routine parameters: ok')
  else
    writeln('routine parameters: ', fails: 1, ' failed')
end.
