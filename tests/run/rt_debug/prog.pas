program dbg(output);
var i: integer;
begin
  i := 1;
  debug;
  writeln(i: 1)
end.
