program flushfiles(output, log);
{ A run-time error keeps what was written before it: the unfinished line
  of the output and of a file get their line ends. }
var
  log: text;
  i, zero: integer;
begin
  rewrite(log);
  for i := 1 to 3 do writeln(log, 'entry ', i: 1);
  write(log, 'unfinished');
  write('partial');
  zero := 0;
  i := i div zero;
  writeln('not reached')
end.
