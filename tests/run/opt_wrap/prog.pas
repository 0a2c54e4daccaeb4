program wrap(output);
{ With -w, integer arithmetic wraps modulo 65536 instead of stopping. }
var
  i, j: integer;
begin
  i := maxint;
  i := i + 1;
  writeln(i: 1);
  j := -maxint - 1;
  j := j - 1;
  writeln(j: 1);
  i := 300; j := 300;
  writeln(i * j: 1);
  j := -maxint - 1;
  writeln(-j: 1);
  writeln(abs(j): 1);
  writeln('wrap: end')
end.
