program words(output);
{ Shifts, the unsigned operations, MASK and the byte routines at the
  limits of 16 bits. }
const
  lowest = -32767;
var
  hi, lo, x, minint: integer;
begin
  minint := lowest - 1;
  writeln(asl(1, 4): 7, asl(1, 15): 7, asl(3, 16): 7, asl(-1, 1): 7);
  writeln(asr(minint, 15): 7, asr(-8, 1): 7, asr(-1, 20): 7,
    asr(16384, 14): 7);
  writeln(lsl(255, 8): 7, lsl(1, 16): 7, lsr(-1, 8): 7, lsr(minint, 15): 7);
  writeln(ucompare(-1, 1): 3, ucompare(1, -1): 3, ucompare(-5, -5): 3,
    ucompare(32767, minint): 3);
  writeln(umult(300, 300): 7, umult(-1, -1): 7, udiv(-1, 10): 7,
    udiv(-2, -1): 7);
  writeln(uadd(32767, 1): 7, usub(0, 1): 7, mask(12, 10): 7,
    mask(-1, 255): 7);
  writeln(mergebyt(18, 52): 7, mergebyt(-1, -1): 7, mergebyt(128, 0): 7);
  splitbyt(-2, hi, lo);
  writeln(hi: 7, lo: 7);
  { A value cut into its high bits and its low four bits and put back. }
  x := 12345;
  writeln(lsl(lsr(x, 4), 4) + mask(x, 15) = x)
end.
