program crlffiles(output, report);
{ With -c the lines of a text file end with CR LF too; read back, CR LF
  still ends a line. }
var
  report, scratch: text;
  c: char;
  len: integer;
begin
  rewrite(report);
  writeln(report, 'alpha');
  write(report, 'beta');
  rewrite(scratch);
  writeln(scratch, 'xyz');
  reset(scratch);
  len := 0;
  while not eoln(scratch) do
  begin
    read(scratch, c);
    len := len + 1
  end;
  writeln('line of ', len: 1)
end.
