program integers(output);
{ Integer and boolean operators at the limits of 16-bit integers. Every
  operand comes from a variable, so nothing is folded at compile time. }
var
  fails, n: integer;
  big, small, one, mone, two, mtwo, seven, msev, zero, x: integer;
  t, f: boolean;

procedure t2(got, want: integer);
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

procedure tb(got, want: boolean);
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

begin
  fails := 0; n := 0;
  big := maxint; small := -maxint - 1; one := 1; mone := -1;
  two := 2; mtwo := -2; seven := 7; msev := -7; zero := 0;
  t := true; f := false;

  { addition and subtraction up to the limits }
  t2(big, 32767);
  t2(small, -32767 - 1);
  t2(big + small, -1);
  t2(small + big, -1);
  t2(big - big, 0);
  t2(small - mone, -32767);
  t2(mone - big, small);
  t2((big - one) + one, 32767);
  t2(-big, -32767);
  t2(-(small + one), 32767);
  t2(zero - (small + one), 32767);

  { multiplication }
  x := 181;
  t2(x * x, 32761);
  x := -128;
  t2(x * 256, small);
  t2(256 * x, small);
  t2(small * one, small);
  t2(big * mone, -32767);
  t2(mone * mone, 1);
  t2(zero * small, 0);

  { div truncates towards zero }
  t2(seven div two, 3);
  t2(msev div two, -3);
  t2(seven div mtwo, -3);
  t2(msev div mtwo, 3);
  t2(small div one, small);
  t2(small div two, -16384);
  t2(big div mone, -32767);
  t2(small div big, -1);
  t2(big div small, 0);
  t2(one div big, 0);

  { mod is never negative }
  t2(seven mod two, 1);
  t2(msev mod two, 1);
  t2(small mod seven, 6);
  t2(big mod big, 0);
  t2(small mod big, 32766);
  t2(mone mod big, 32766);
  t2(zero mod seven, 0);
  t2(msev mod seven, 0);
  x := -8;
  t2(x mod seven, 6);

  { abs, sqr, succ, pred, ord, chr }
  t2(abs(small + one), 32767);
  t2(abs(big), 32767);
  t2(abs(zero), 0);
  x := -181;
  t2(sqr(x), 32761);
  t2(succ(big - one), 32767);
  t2(pred(small + one), small);
  t2(ord('A'), 65);
  t2(ord(chr(seven + 60)), 67);
  t2(ord(f), 0);
  t2(ord(t), 1);

  { odd and comparisons, signed }
  tb(odd(small), false);
  tb(odd(big), true);
  tb(odd(mone), true);
  tb(odd(msev), true);
  tb(small < big, true);
  tb(big > small, true);
  tb(mone < zero, true);
  tb(small <= small, true);
  tb(big >= big, true);
  tb(small <> big, true);
  tb(small = -32767 - 1, true);

  { boolean operators; false < true }
  tb(t and f, false);
  tb(t or f, true);
  tb(not f, true);
  tb(not (t and t), false);
  tb(f < t, true);
  tb(t <= t, true);
  tb(f > t, false);
  tb(t <> f, true);
  tb(succ(f), true);
  tb(pred(t), false);

  if fails = 0 then
    writeln('integer: ok')
  else
    writeln('integer: ', fails: 1, ' failed')
end.
