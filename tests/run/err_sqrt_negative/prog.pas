program sqrtnegative(output);
{ The square root of a negative number. }
var
  x: real;
begin
  x := 4.0;
  writeln(sqrt(x): 7: 2);
  x := -x;
  writeln(sqrt(x): 7: 2);
  writeln('not reached')
end.
