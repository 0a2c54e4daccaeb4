(*$s-*)
program full(output);
{ Output to a full disk: the failure shows when the buffered lines reach
  it, at CLOSE here; what went to OUTPUT before is kept. }
var f: text;
begin
  rewrite(f, '/dev/full');
  writeln(f, 'lost');
  writeln('shown');
  close(f);
  writeln('not reached')
end.
