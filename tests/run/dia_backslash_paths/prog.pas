program backslash(output, src);
{ A backslash separates directories like a slash: in a binding on the
  command line and in a name given to rewrite and reset. }
(*$S-*)
var
  src, f: text;
  c: char;
begin
  reset(src);
  rewrite(f, 'sub\copy.txt');
  while not eoln(src) do
  begin
    read(src, c);
    write(f, c)
  end;
  writeln(f);
  close(f);
  reset(f, 'sub/copy.txt');
  read(f, c);
  writeln('first: ', c)
end.
