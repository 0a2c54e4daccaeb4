program sets(output);
{ Set operations on sets of 0..127: a sieve, unions, differences. }
var primes, odds, s, t: set of 0..127;
    i, k, r, count: integer;
begin
  count := 0;
  for r := 1 to 6000 do begin
    primes := [2..127];
    for i := 2 to 11 do
      if i in primes then begin
        k := i + i;
        while k <= 127 do begin
          primes := primes - [k]; k := k + i
        end
      end;
    odds := [];
    for i := 0 to 63 do odds := odds + [2 * i + 1];
    s := primes * odds;
    t := (primes + odds) - s;
    for i := 0 to 127 do
      if (i in s) and not (i in t) then count := (count + 1) mod 10000;
    if s <= primes then count := (count + 1) mod 10000;
    if t >= [0] then count := (count + 1) mod 10000
  end;
  writeln(count)
end.
