program realoverflow(output);
{ A product beyond the largest real. }
var
  x, y: real;
begin
  x := 1.0e30;
  writeln(x: 8);
  y := x * x;
  writeln('not reached')
end.
