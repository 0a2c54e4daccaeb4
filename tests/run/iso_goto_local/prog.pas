program gotolocal(output);
{ Labels and gotos inside routines: leaving nested loops and a case, and
  going back, many thousand times without leaving anything behind. }
var
  fails, n: integer;
  i, total: integer;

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

{ the first pair (a, b) with a * b = target, as a * 100 + b }
function find(target: integer): integer;
label 1;
var a, b: integer;
begin
  find := 0;
  for a := 2 to 20 do
    for b := a to 20 do
      if a * b = target then
      begin
        find := a * 100 + b;
        goto 1
      end;
1:
end;

function collatz(k: integer): integer;
label 10, 20;
var steps: integer;
begin
  steps := 0;
10:
  if k = 1 then goto 20;
  case k mod 2 of
    0: k := k div 2;
    1: k := 3 * k + 1
  end;
  steps := steps + 1;
  goto 10;
20:
  collatz := steps
end;

begin
  fails := 0; n := 0;
  t(find(91), 713);
  t(find(360), 1820);
  t(find(401), 0);
  t(collatz(27), 111);
  total := 0;
  for i := 1 to 5000 do total := total + find(36) div 100;
  t(total, 10000);
  total := 0;
  for i := 1 to 3000 do total := total + collatz(6);
  t(total, 24000);

  if fails = 0 then
    writeln('local goto: ok')
  else
    writeln('local goto: ', fails: 1, ' failed')
end.
