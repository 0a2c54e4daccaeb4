program pointers(output);
{ Pointers and the heap: lists, a binary tree, new with variant tags,
  dispose and reuse, pointer comparison and nil. }
type
  link = ^node;
  node = record
    value: integer;
    next: link
  end;
  tree = ^leaf;
  leaf = record
    key: integer;
    left, right: tree
  end;
  kind = (small, large);
  item = record
    case k: kind of
      small: (b: char);
      large: (data: array[1..50] of integer)
  end;
  pint = ^integer;
var
  fails, n: integer;
  head, p, q: link;
  root: tree;
  i, sum, prev: integer;
  ordered: boolean;
  x, y: pint;
  it: ^item;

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

procedure insert(var r: tree; k: integer);
begin
  if r = nil then
  begin
    new(r);
    r^.key := k; r^.left := nil; r^.right := nil
  end
  else if k < r^.key then insert(r^.left, k)
  else insert(r^.right, k)
end;

procedure walk(r: tree);
begin
  if r <> nil then
  begin
    walk(r^.left);
    if r^.key < prev then ordered := false;
    prev := r^.key;
    sum := sum + r^.key;
    walk(r^.right)
  end
end;

function depth(r: tree): integer;
var dl, dr: integer;
begin
  if r = nil then depth := 0
  else
  begin
    dl := depth(r^.left); dr := depth(r^.right);
    if dl > dr then depth := dl + 1 else depth := dr + 1
  end
end;

begin
  fails := 0; n := 0;

  { a list of 1..10, built at the front, summed, then reversed }
  head := nil;
  for i := 1 to 10 do
  begin
    new(p);
    p^.value := i;
    p^.next := head;
    head := p
  end;
  t(head^.value, 10);
  t(head^.next^.next^.value, 8);
  sum := 0; p := head;
  while p <> nil do
  begin
    sum := sum + p^.value;
    p := p^.next
  end;
  t(sum, 55);
  p := head; head := nil;
  while p <> nil do
  begin
    q := p^.next;
    p^.next := head;
    head := p;
    p := q
  end;
  t(head^.value, 1);
  t(head^.next^.value, 2);
  { free it all }
  while head <> nil do
  begin
    p := head;
    head := head^.next;
    dispose(p)
  end;
  t(ord(head = nil), 1);

  { a tree sorts the keys }
  root := nil;
  insert(root, 50); insert(root, 30); insert(root, 70);
  insert(root, 20); insert(root, 40); insert(root, 60);
  insert(root, 80); insert(root, 35); insert(root, -32767);
  sum := 0; prev := -maxint; ordered := true;
  walk(root);
  t(sum, 385 - 32767);
  t(ord(ordered), 1);
  t(depth(root), 4);
  t(root^.left^.right^.left^.key, 35);

  { pointers to integers; equality is identity }
  new(x); new(y);
  x^ := 5; y^ := 5;
  t(ord(x = y), 0);
  t(ord(x^ = y^), 1);
  y := x;
  y^ := 6;
  t(x^, 6);
  t(ord(x = y), 1);
  dispose(x);

  { new with a tag constant allocates that variant }
  new(it, small);
  it^.k := small;
  it^.b := 'z';
  t(ord(it^.b), 122);
  dispose(it, small);
  new(it, large);
  it^.k := large;
  for i := 1 to 50 do it^.data[i] := i;
  sum := 0;
  for i := 1 to 50 do sum := sum + it^.data[i];
  t(sum, 1275);
  dispose(it, large);

  { many allocations and releases do not exhaust the heap }
  for i := 1 to 2000 do
  begin
    new(it, large);
    it^.data[50] := i;
    dispose(it, large)
  end;
  t(i, 2000);

  if fails = 0 then
    writeln('pointers: ok')
  else
    writeln('pointers: ', fails: 1, ' failed')
end.
