program realfns(output);
{ The real functions on binary32, RANDOM's sequence, and the conversions
  that keep a real's bit pattern. }
var
  x: real;
  s, hi, lo, i: integer;
begin
  writeln(sqrt(2.0): 10: 6, sqrt(16): 6: 1, sqrt(0.0): 6: 1);
  writeln(ln(2.0): 10: 6, ln(1.0): 6: 1, exp(1.0): 10: 6, exp(0.0): 6: 1);
  writeln(4 * arctan(1.0): 10: 6, sin(0.5): 10: 6, cos(0.5): 10: 6);
  { exp(ln(10)) comes back to 10; a tiny exp is 0, not an error. }
  writeln(exp(ln(10.0)): 10: 4, exp(-100.0): 6: 1,
    sin(0.0): 6: 1, cos(0.0): 6: 1);

  { The same seed gives the same numbers, and the seed moves on. }
  s := 0;
  for i := 1 to 3 do
  begin
    x := random(s);
    writeln(x: 9: 6, s: 7)
  end;

  writeln(stdreals(1.5): 6: 2, myrealst(-0.25): 6: 2);
  splitrea(1.0, hi, lo);
  writeln(hi: 6, lo: 6);
  writeln(mergerea(-16352, 0): 5: 1);
  splitrea(0.1, hi, lo);
  x := mergerea(hi, lo);
  writeln(x = 0.1)
end.
