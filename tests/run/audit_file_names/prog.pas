program names(output, Report);
{ A name given to REWRITE and RESET is used as given, case and all; a
  heading file without a binding is its name in lower case; CON in any
  case and with any extension is the console. }
(*$S-*)
var
  Report, f, g: text;
  c: char;
begin
  rewrite(f, 'Mixed.TXT');
  writeln(f, 'upper and lower');
  close(f);
  reset(g, 'Mixed.TXT');
  while not eoln(g) do
  begin
    read(g, c);
    write(c)
  end;
  writeln;
  writeln(exists(g, 'mixed.txt'), exists(g, 'Mixed.TXT'));
  rewrite(Report);
  writeln(Report, 'report line');
  rewrite(f, 'Con.Lst');
  writeln(f, 'to the console');
  close(f);
  writeln('names: end')
end.
