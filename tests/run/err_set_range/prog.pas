program setrange(output);
{ A set range reaching past 127. }
var
  s: set of 0..127;
  lo, hi: integer;
begin
  lo := 100; hi := 127;
  s := [lo..hi];
  writeln('upper end 127 fits');
  hi := 128;
  s := [lo..hi];
  writeln('not reached')
end.
