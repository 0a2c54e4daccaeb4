program kinds;
const n = 10; m = -n; r = -2.5; s = 'abc';
type color = (red, green, blue);
  sub = 1..n;
  arr = array [sub, color] of char;
  st = set of color;
var a, b: integer;
  ch: char;
  x: real;
  v: arr;
  cs: st;
  p: ^integer;
  flag: boolean;
  cr: 'a'..'z';
begin end.
