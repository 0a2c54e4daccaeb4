program withs(output);
{ with: the innermost record's fields hide the outer ones, the record is
  chosen once when the statement starts, and write items are written in
  order even when evaluating one of them writes too. }
type
  inner = record x, y: integer end;
  outer = record x: integer; sub: inner; z: integer end;
var
  fails, n: integer;
  o: outer;
  list: array[1..3] of inner;
  i: integer;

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

function noisy(k: integer): integer;
begin
  write('<', k: 1, '>');
  noisy := k * 10
end;

begin
  fails := 0; n := 0;
  with o do
  begin
    x := 1; z := 3;
    with sub do
    begin
      x := 10;                 { sub.x }
      y := z + 1               { o.z: sub has no z }
    end
  end;
  t(o.x, 1);
  t(o.sub.x, 10);
  t(o.sub.y, 4);
  t(o.z, 3);

  for i := 1 to 3 do begin list[i].x := i; list[i].y := 0 end;
  i := 1;
  with list[i] do
  begin
    i := 3;                    { the record stays list[1] }
    y := x + 100
  end;
  t(list[1].y, 101);
  t(list[3].y, 0);

  writeln('a', noisy(1): 4, 'b', noisy(2): 4);

  if fails = 0 then
    writeln('with: ok')
  else
    writeln('with: ', fails: 1, ' failed')
end.
