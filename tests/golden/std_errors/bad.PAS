program bad;
var i: integer; c: char; p: ^integer;
begin
  i := abs(c); i := trunc(2);
  new(i); getmem(p, c);
  i := asl(c, 1); dater(i)
end.
