program arith;
type col = (red, green, blue);
var i: integer; x: real; ch: char; b: boolean; k: col;
  s: 1..10; p: ^integer;
begin
  i := abs(-3); x := abs(x); i := sqr(i); x := sqr(2.5);
  x := sqrt(2); i := trunc(x); i := round(x); b := odd(i);
  i := ord('A'); ch := chr(65); i := ord(k) + ord(p);
  ch := succ(ch); k := pred(k); i := succ(s);
  b := pred(b)
end.
