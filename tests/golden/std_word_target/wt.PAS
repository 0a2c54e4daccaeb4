program wt;
type r = record a: integer; case b: boolean of true: (x: real) end;
var p: ^r; a: array [1..4] of char; z: packed array [1..4] of char;
  x: real; s: record d, t, u: integer end; k: integer;
begin
  new(p, true); pack(a, 2, z); x := random(s.d);
  dateget(s); timeclk(x); k := sizeof(r) + ord(odd(k))
end.
