program memory(output);
{ Large globals, a long list on the heap and deep recursion share the
  memory without touching each other's data. }
type
  link = ^node;
  node = record v: integer; next: link end;
var
  fails, n: integer;
  big: array[1..12000] of integer;
  head, p: link;
  i, sum, bad: integer;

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

function deep(k: integer): integer;
var pad: array[1..8] of integer;
begin
  pad[1] := k; pad[8] := -k;
  if k = 0 then deep := 0
  else deep := deep(k - 1) + pad[1] + pad[8] + 1
end;

begin
  fails := 0; n := 0;
  for i := 1 to 12000 do big[i] := i mod 1000 - 500;
  head := nil;
  for i := 1 to 2000 do
  begin
    new(p);
    p^.v := i;
    p^.next := head;
    head := p
  end;
  t(deep(300), 300);

  bad := 0;
  for i := 1 to 12000 do
    if big[i] <> i mod 1000 - 500 then bad := bad + 1;
  t(bad, 0);
  t(big[1], -499);
  t(big[12000], -500);
  sum := 0; p := head; i := 2000; bad := 0;
  while p <> nil do
  begin
    if p^.v <> i then bad := bad + 1;
    sum := sum + p^.v mod 7;
    i := i - 1;
    p := p^.next
  end;
  t(bad, 0);
  t(i, 0);
  t(sum, 6000);

  if fails = 0 then
    writeln('memory: ok')
  else
    writeln('memory: ', fails: 1, ' failed')
end.
