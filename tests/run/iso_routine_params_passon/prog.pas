program passon(output);
{ A formal procedure and a formal function passed on, as arguments, to
  another routine, which calls them. }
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

procedure double;
begin
  counter := counter * 2
end;

function next: integer;
begin
  base := base + 3;
  next := base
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

{ formal routines handed on to the next level }
procedure relay(k: integer; procedure p);
begin
  times(k, p)
end;

function relayf(k: integer; function f: integer): integer;
begin
  relayf := sum(k, f) + 1
end;

begin
  fails := 0; n := 0;
  counter := 1;
  relay(4, double);
  t(counter, 16);
  base := 0;
  t(relayf(3, next), 19);
  t(base, 9);

  if fails = 0 then
    writeln('passing on: ok')
  else
    writeln('passing on: ', fails: 1, ' failed')
end.
