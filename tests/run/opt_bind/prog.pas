program bind(output, src, dst);
{ Files of the heading bound to host paths on the command line. }
var
  src, dst: text;
  lines, chars: integer;
  c: char;
begin
  reset(src);
  rewrite(dst);
  lines := 0; chars := 0;
  while not eof(src) do
  begin
    while not eoln(src) do
    begin
      read(src, c);
      write(dst, c);
      chars := chars + 1
    end;
    readln(src);
    writeln(dst);
    lines := lines + 1
  end;
  writeln(lines: 1, ' lines, ', chars: 1, ' characters')
end.
