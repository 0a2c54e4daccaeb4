program badshift(output);
{ A shift by a negative count. }
var
  n: integer;
begin
  n := 3;
  writeln(asl(1, n): 1);
  n := n - 4;
  writeln(asl(1, n): 1);
  writeln('not reached')
end.
