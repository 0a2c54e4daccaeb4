program compileerror(output);
{ A program with a compilation error is not run: brixrun shows the
  compiler's console on standard error and ends with its status. }
var
  i: integer;
begin
  i := ;
  writeln('never run')
end.
