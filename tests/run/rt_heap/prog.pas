program heap(output);
{ NEW, DISPOSE, ALLOCATE, GETMEM, MARK and RELEASE: where blocks go, that
  freed blocks are found again first fit, and that new blocks are zeroed. }
type
  link = ^node;
  node = record
    value: integer;
    next: link
  end;
  shape = (circle, square);
  figure = record
    x: integer;
    case kind: shape of
      circle: (radius: integer);
      square: (side, angle: real)
  end;
var
  p, q, r, saved, top: ^integer;
  head, n: link;
  f, g: ^figure;
  i, sum: integer;

{ The distance in bytes from one block to the next. }
procedure gap(a, b: integer);
begin
  write(b - a: 1, ' ')
end;

begin
  { An integer takes 2 bytes and its header 2 more. }
  new(p);
  new(q);
  gap(ord(p), ord(q));
  writeln;

  { Dispose leaves nil behind; the freed block is the first to fit. }
  p^ := 11;
  saved := p;
  dispose(p);
  writeln(p = nil);
  new(p);
  writeln(p = saved, p^: 3);

  { A list of five nodes, 4 bytes each, then freed and built again in the
    same places. }
  head := nil;
  for i := 1 to 5 do
  begin
    new(n);
    n^.value := i * i;
    n^.next := head;
    head := n
  end;
  sum := 0;
  n := head;
  while n <> nil do
  begin
    sum := sum + n^.value;
    if n^.next <> nil then gap(ord(n^.next), ord(n));
    n := n^.next
  end;
  writeln(sum: 1);
  while head <> nil do
  begin
    n := head;
    head := head^.next;
    dispose(n)
  end;
  new(n);
  writeln(n^.value: 1, ' ', n^.next = nil);

  { With a tag constant only the variant's size is taken. }
  new(r);
  new(f, circle);
  new(g, square);
  new(q);
  gap(ord(r), ord(f));
  gap(ord(f), ord(g));
  gap(ord(g), ord(q));
  writeln;

  { GETMEM and ALLOCATE take the size they are given or the type's. }
  getmem(p, 100);
  allocate(q);
  gap(ord(p), ord(q));
  writeln;

  { MARK notes the top; RELEASE gives everything above it back.  The
    last free bytes are taken first, so that p comes from the top. }
  new(q);
  mark(top);
  new(p);
  gap(ord(top), ord(p));
  for i := 1 to 100 do new(q);
  release(top);
  new(r);
  writeln(r = p);
  dispose(r);
  writeln('done')
end.
