program overflowadd(output);
{ maxint + 1 does not fit in an integer. }
var
  i: integer;
begin
  i := maxint;
  writeln(i);
  i := i + 1;
  writeln('not reached')
end.
