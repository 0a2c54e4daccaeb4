program reals(output);
{ Real arithmetic and the conversions between reals and integers, at the
  ends of the integer range and near the rounding ties. }
var
  fails, n: integer;
  x, y, z, a, b: real;
  i, j: integer;

procedure t(got, want: integer);
begin
  n := n + 1;
  write(n: 3, got: 8);
  if got <> want then
  begin
    write(' want ', want: 1);
    fails := fails + 1
  end;
  writeln
end;

procedure show(r: real);
begin
  writeln(r: 12: 6)
end;

begin
  fails := 0; n := 0;
  { round halves away from zero; trunc towards zero }
  x := 2.5;
  t(round(x), 3);
  t(round(-x), -3);
  t(trunc(x), 2);
  t(trunc(-x), -2);
  x := 3.7;
  t(round(x), 4);
  t(trunc(-x), -3);
  x := 32766.5;
  t(round(x), 32767);
  x := -32767.5;
  t(round(x), -32767 - 1);
  x := -32768.9;
  t(trunc(x), -32767 - 1);
  { the real just below one half rounds to 0 }
  x := 0.49999997;
  t(round(x), 0);
  t(ord(x < 0.5), 1);

  { integers mix with reals; / always gives a real }
  i := 7; j := 2;
  x := i / j;
  t(round(x * 10), 35);
  x := i;
  t(ord(x = 7.0), 1);
  i := maxint;
  x := i;
  t(trunc(x), 32767);
  t(trunc(x - 0.5), 32766);
  show(1 / 3);
  show(i / 2);

  { the operators }
  a := 1.5; b := -0.25;
  show(a + b);
  show(a - b);
  show(a * b);
  show(a / b);
  show(-a);
  show(abs(b));
  show(sqr(a));
  t(ord(a > b), 1);
  t(ord(b <= b), 1);
  t(ord(1.0 < 1.0000001), 1);
  x := 0.1; y := 0.2; z := 0.3;
  t(ord(x + y = z), 1);

  { the standard functions }
  show(sqrt(2.0));
  show(exp(1.0));
  show(ln(10.0));
  show(sin(0.0));
  show(cos(0.0));
  show(4 * arctan(1.0));
  show(sqrt(16));

  if fails = 0 then
    writeln('reals: ok')
  else
    writeln('reals: ', fails: 1, ' failed')
end.
