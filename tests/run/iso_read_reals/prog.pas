program readreals(input, output);
{ Reals read in every form ISO allows: with and without fraction and
  exponent, with signs; the character after a number stays to be read. }
var
  a, b, c, d, e, f, g: real;
  ch: char;
begin
  read(a, b, c, d, e, f, g, ch);
  writeln(a: 8: 2, b: 8: 4, c: 6: 1, d: 7: 1);
  writeln(e: 12, f: 10);
  writeln(g: 4: 1, ' ', ch);
  writeln(ord(a = 150.0): 1, ord(c = 7.0): 1, ord(d = 100.0): 1);
  writeln('read reals: end')
end.
