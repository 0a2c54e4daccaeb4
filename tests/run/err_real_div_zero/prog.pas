program realdiv(output);
{ Real division by zero. }
var
  x, y: real;
begin
  x := 5.0; y := 2.0;
  writeln(x / y: 7: 2);
  y := 0.0;
  writeln(x / y: 7: 2);
  writeln('not reached')
end.
