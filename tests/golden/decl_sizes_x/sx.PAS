program sx;
var i: integer;
  r: real;
  c: char;
  s: set of char;
  f: file of integer;
  g: file of array [1..10] of integer;
  t: text;
  p: ^integer;
begin end.
