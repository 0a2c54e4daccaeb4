program inc(output);
{ Lines read from an include file are numbered 1001, 1002, ... and the
  lines after it go on from there: the traceback shows those numbers. }
var z: integer;
$include sub.inc
begin
  z := 0;
  writeln('before');
  divide(z)
end.
