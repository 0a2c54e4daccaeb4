(*$s-*)
program console(output);
{ "CON", in any case and with any extension, is the console: a file reset
  to it reads the standard input, one rewritten to it writes the standard
  output, in order with OUTPUT.  A prompt is written before the read. }
var
  f, g: text;
  i, s: integer;
begin
  reset(f, 'CON');
  rewrite(g, 'con.lst');
  prompt('numbers? ');
  read(f, i);
  s := 0;
  while i <> 0 do
  begin
    s := s + i;
    read(f, i)
  end;
  writeln(g, 'sum', s: 4);
  writeln('done');
  write(g, 'last')
end.
