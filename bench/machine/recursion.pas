program recursion(output);
{ Doubly recursive Fibonacci and Ackermann, value and VAR parameters. }
var i, s: integer;

function fib(n: integer): integer;
begin
  if n < 2 then fib := n else fib := fib(n - 1) + fib(n - 2)
end;

function ack(m, n: integer): integer;
begin
  if m = 0 then ack := n + 1
  else if n = 0 then ack := ack(m - 1, 1)
  else ack := ack(m - 1, ack(m, n - 1))
end;

procedure count(n: integer; var c: integer);
begin
  if n > 0 then begin
    c := (c + 1) mod 10000;
    count(n - 1, c);
    count(n - 2, c)
  end
end;

begin
  s := 0;
  for i := 1 to 6 do s := (s + fib(23) mod 10000) mod 10000;
  for i := 1 to 20 do s := (s + ack(2, 300)) mod 10000;
  i := 0;
  count(22, i);
  writeln(s, ' ', i)
end.
