program realdigits(output);
{ Reals are written with the exact digits of their binary value, however
  many are asked for, in both forms. }
var
  x, y: real;
begin
  x := 32767.0;
  y := x * x;
  writeln(y: 1: 0);
  writeln(1.0e10: 1: 0, ' ', 16777217.0: 1: 0);
  writeln(0.1: 1: 10, ' ', 1 / 3: 1: 12);
  writeln(3.4e38: 1: 0);
  writeln(0.1: 25);
  writeln(2 / 3: 30);
  writeln(3.4e38: 20)
end.
