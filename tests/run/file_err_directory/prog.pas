(*$s-*)
program directory(output);
{ A directory is not a file to write. }
var f: text;
begin
  rewrite(f, '..');
  writeln(f, 'x')
end.
