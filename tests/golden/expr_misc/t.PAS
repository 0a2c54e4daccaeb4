program t;
type color = (red, green, blue);
var b, d: boolean; i: integer; r: real; c: char; p: ^integer; e: color;
function f(a: integer): integer;
begin
  f := a * 2
end;
begin
  e := color(i);
  c := char(b);
  b := not (b and d) or (i > 3);
  r := -2.5 * (r + 1);
  p := nil;
  b := p = nil;
  b := c in ['a', 'z']
end.
