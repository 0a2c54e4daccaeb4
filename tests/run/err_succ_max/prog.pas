program succmax(output);
{ succ(maxint) does not exist. }
var
  i: integer;
begin
  i := maxint;
  writeln(i: 1);
  i := succ(i);
  writeln('not reached')
end.
