program sieve(output);
{ The sieve of Eratosthenes on 8191 flags, 1000 times. }
const n = 8190;
var flags: array[0..n] of boolean;
    i, k, count, iter: integer;
begin
  for iter := 1 to 1000 do begin
    count := 0;
    for i := 0 to n do flags[i] := true;
    for i := 0 to n do
      if flags[i] then begin
        k := i + i + 3;
        if k <= n then begin
          k := i + k;
          while k <= n do begin
            flags[k] := false; k := k + i + i + 3
          end
        end;
        count := count + 1
      end
  end;
  writeln(count)
end.
