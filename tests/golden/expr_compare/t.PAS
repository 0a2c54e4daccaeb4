program t;
type rec = record a, b: integer end;
     color = (red, green, blue);
var b: boolean; i: integer; r: real; c: char;
    p, q: ^integer; s1, s2: set of 0..9;
    x, y: rec; u, v: packed array[1..4] of char;
    e: color;
begin
  b := i = r;
  b := r < i;
  b := c <= 'a';
  b := p <> q;
  b := s1 >= s2;
  b := x = y;
  b := u < v;
  b := u = 'abcd';
  b := e > red;
  b := b = true;
  b := 3 in s1
end.
