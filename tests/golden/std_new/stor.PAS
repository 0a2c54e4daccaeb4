program stor;
type col = (red, green, blue);
  r = record a: integer;
    case c: col of
      red: (x: real);
      green: (case b: boolean of
        true: (y, z: integer));
      blue: ()
  end;
var p: ^integer; q: ^r; s: integer;
begin
  new(p); getmem(p, 100);
  new(q, green, true); new(q, red);
  new(q, blue); dispose(q, green, false);
  allocate(q); allocate(q, blue);
  mark(p); release(p);
  s := sizeof(r) + sizeof(s);
  p := pointert(s)
end.
