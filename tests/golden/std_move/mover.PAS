program mover;
var a: array [1..10] of char; z: packed array [1..4] of char;
  n: integer; c: char; w: array [0..3] of integer;
  v: packed array [0..3] of integer;
begin
  pack(a, 3, z); unpack(z, a, n);
  pack(w, 0, v); unpack(v, w, 1);
  moveto(a, z, 4); moveup(z, a, n);
  n := scanfor(c, a, 10) + scanwhil(' ', z, 4);
  n := stringcp(a, z); crc(c, n)
end.
