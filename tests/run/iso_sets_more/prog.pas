program setsmore(output);
{ Sets in records and arrays, as VAR and value parameters, and of an
  enumeration with more than eight values. }
type
  letter = (a, b, c, d, e, f, g, h, i, j, k, l);
  letters = set of letter;
  bag = record name: char; items: set of 0..127 end;
var
  fails, n: integer;
  ls: letters;
  x: letter;
  bags: array[1..3] of bag;
  m, count: integer;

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

procedure add(var s: letters; x: letter);
begin
  s := s + [x]
end;

function size(s: letters): integer;
var x: letter;
  k: integer;
begin
  k := 0;
  for x := a to l do
    if x in s then k := k + 1;
  s := [];                     { a copy }
  size := k
end;

begin
  fails := 0; n := 0;
  ls := [];
  add(ls, a); add(ls, h); add(ls, i); add(ls, l);
  t(size(ls), 4);
  t(ord(i in ls), 1);
  t(ord(j in ls), 0);
  t(ord(ls = [a, h, i, l]), 1);
  t(ord([h..j] * ls = [h, i]), 1);
  count := 0;
  for x := a to l do
    if not (x in ls) then count := count + 1;
  t(count, 8);

  for m := 1 to 3 do
  begin
    bags[m].name := chr(ord('p') + m);
    bags[m].items := [m * 10..m * 10 + m, 127]
  end;
  bags[2].items := bags[2].items + bags[3].items;
  count := 0;
  for m := 0 to 127 do
    if m in bags[2].items then count := count + 1;
  t(count, 8);
  t(ord(bags[1].items <= [10, 11, 127]), 1);
  t(ord(bags[3].items >= [31, 33]), 1);
  t(ord(bags[1].items = bags[3].items), 0);

  if fails = 0 then
    writeln('more sets: ok')
  else
    writeln('more sets: ', fails: 1, ' failed')
end.
