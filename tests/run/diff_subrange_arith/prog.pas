program subarith(output);
{ Operands of subrange types take part in integer arithmetic with their
  signs: a sum of 3..7 and -11..-10 values may be negative, a product of a
  char's ordinal stays signed after mod, and mod is ISO's (never negative
  for a positive divisor). }
type small = 3..7; neg = -11..-10; lett = 'i'..'j'; hundred = 100..107;
var a, b: small; n: neg; c: lett; h: hundred; k: integer;
begin
  a := 3; b := 3; n := -11; c := 'i'; h := 105;
  writeln((a + b + n) mod 26:4, chr(97 + (a + b + n) mod 26):2);
  writeln((ord(c) * 236) mod 2001 - 1000:6);
  writeln(ord((h * 236) mod 2001 - 1000 < 0):2);
  writeln(((ord(c) * 236) mod 2001 - 1000) div 3:6);
  k := (a + b + n) * 1000;
  writeln(k:7, (a * n):5, (n - a - b):5)
end.
