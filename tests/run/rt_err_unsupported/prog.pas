program ports(output);
{ I/O ports do not exist on this machine. }
var
  v: integer;
begin
  writeln('reading a port');
  v := getport(5);
  writeln(v)
end.
