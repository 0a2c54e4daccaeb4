program lineends(input, output);
{ Lines of the input end at LF or at CR LF, a line end reads as a blank,
  and a Ctrl-Z ends the input. Each line is echoed in brackets. }
var
  c: char;
  lines, len: integer;
begin
  lines := 0;
  while not eof do
  begin
    len := 0;
    write('[');
    while not eoln do
    begin
      read(c);
      write(c);
      len := len + 1
    end;
    read(c);
    writeln(']', len: 3, ord(c): 4);
    lines := lines + 1
  end;
  writeln('lines: ', lines: 1)
end.
