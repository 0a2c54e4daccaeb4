program bigexp(output);
{ EXP beyond the largest real; a very small result is 0, not an error. }
var
  x: real;
begin
  x := -200.0;
  writeln(exp(x): 4: 1);
  x := 88.0;
  writeln(exp(x) > 1.0e38);
  x := x + 1.0;
  writeln(exp(x));
  writeln('not reached')
end.
