program divzero(output);
{ Integer division by zero. }
var
  i, j: integer;
begin
  i := 7; j := 2;
  writeln('7 div 2 = ', i div j: 1);
  j := 0;
  writeln(i div j);
  writeln('not reached')
end.
