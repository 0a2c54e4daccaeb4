program lnzero(output);
{ The logarithm of zero. }
var
  x: real;
begin
  x := 0.0;
  writeln(ln(x): 7: 2);
  writeln('not reached')
end.
