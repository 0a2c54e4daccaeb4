(*$s-*)
program path(output);
{ Opening a file in a directory that does not exist. }
var f: text;
begin
  writeln('before');
  reset(f, 'nodir/in.txt');
  writeln('after')
end.
