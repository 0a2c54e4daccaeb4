program emptyinput(input, output);
{ An empty standard input is at its end from the start. }
var
  lines: integer;
begin
  lines := 0;
  while not eof do
  begin
    readln;
    lines := lines + 1
  end;
  writeln('lines: ', lines: 1, ', eof: ', eof)
end.
