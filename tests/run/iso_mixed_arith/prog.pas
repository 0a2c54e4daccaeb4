program mixed(output);
{ Integers and reals mixed on either side of every operator: the integer
  operand is converted where it stands. }
var
  i: integer;
  r: real;
begin
  i := 7; r := 2.5;
  writeln(i + r: 6: 2, r + i: 6: 2, i - r: 6: 2, r - i: 6: 2);
  writeln(i * r: 6: 2, r * i: 6: 2, i / r: 6: 2, r / i: 8: 4);
  writeln(ord(i < r): 2, ord(r < i): 2, ord(i = 7.0): 2, ord(2.5 = r): 2,
    ord(i >= r): 2, ord(r <> i): 2);
  r := i;
  writeln(r: 6: 2, -i / 2: 6: 2, abs(-i) / 4: 6: 2, sqr(i) - r: 6: 1)
end.
