program records(output);
{ Records: nested records, arrays inside records and records inside
  arrays, variant parts with and without a tag field, whole-record
  assignment, value and VAR record parameters, packed records. }
type
  kind = (circle, rect, tri);
  shape = record
    id: integer;
    case k: kind of
      circle: (r: integer);
      rect: (w, h: integer);
      tri: (a, b, c: integer; right: boolean)
  end;
  cell = record
    tag: char;
    case integer of
      1: (i: integer);
      2: (ch1, ch2: char)
  end;
  line = record
    count: integer;
    data: array[1..5] of integer;
    next: record lo, hi: integer end
  end;
  flags = packed record
    on, off: boolean;
    level: 0..7;
    mark: char
  end;
var
  fails, n: integer;
  s: shape;
  shapes: array[1..3] of shape;
  c: cell;
  l1, l2: line;
  f: flags;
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

function area(s: shape): integer;
begin
  case s.k of
    circle: area := 3 * s.r * s.r;
    rect: area := s.w * s.h;
    tri: if s.right then area := s.a * s.b div 2 else area := 0
  end
end;

procedure grow(var s: shape; by: integer);
begin
  with s do
    case k of
      circle: r := r + by;
      rect: begin w := w + by; h := h + by end;
      tri: begin a := a + by; b := b + by; c := c + by end
    end
end;

begin
  fails := 0; n := 0;
  with shapes[1] do begin id := 1; k := circle; r := 2 end;
  with shapes[2] do begin id := 2; k := rect; w := 3; h := 4 end;
  with shapes[3] do
  begin
    id := 3; k := tri; a := 3; b := 4; c := 5; right := true
  end;
  t(area(shapes[1]), 12);
  t(area(shapes[2]), 12);
  t(area(shapes[3]), 6);
  grow(shapes[2], 1);
  t(shapes[2].w, 4);
  t(shapes[2].h, 5);
  t(area(shapes[2]), 20);
  grow(shapes[3], 2);
  t(shapes[3].c, 7);
  t(area(shapes[3]), 15);
  s := shapes[1];
  s.r := 10;
  t(shapes[1].r, 2);
  t(area(s), 300);
  t(s.id, 1);
  t(ord(s.k), 0);

  c.tag := 'x';
  c.ch1 := 'a';
  c.ch2 := 'b';
  t(ord(c.ch1) + ord(c.ch2), 195);
  c.i := 1234;
  t(c.i, 1234);
  t(ord(c.tag), 120);

  l1.count := 5;
  for i := 1 to 5 do l1.data[i] := i * 11;
  l1.next.lo := -1; l1.next.hi := 1;
  l2 := l1;
  l1.data[3] := 0;
  l1.next.hi := 99;
  t(l2.data[3], 33);
  t(l2.data[5], 55);
  t(l2.next.hi, 1);
  t(l1.next.hi, 99);
  t(l2.count, 5);

  f.on := true; f.off := false; f.level := 7; f.mark := '*';
  t(ord(f.on), 1);
  t(ord(f.off), 0);
  t(f.level, 7);
  t(ord(f.mark), 42);
  f.level := f.level - 7;
  t(f.level, 0);

  if fails = 0 then
    writeln('records: ok')
  else
    writeln('records: ', fails: 1, ' failed')
end.
