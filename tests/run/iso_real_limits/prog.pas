program reallimits(output);
{ Reals at the ends of their range: products too small for a normal real
  become subnormal or zero without an error; the largest ones still
  compute. }
var
  x, y, z, big: real;
begin
  x := 1.0e-20;
  y := x * x;
  writeln(y: 12, y: 20);
  z := 1.0e-30;
  writeln(z * z: 9, ord(z * z = 0.0): 2);
  big := 3.4e38;
  writeln(big * 1.0: 12, big / 2: 12, -big: 12);
  writeln(ord(big > 1.0e38): 1, ord(-big < -1.0e38): 2)
end.
