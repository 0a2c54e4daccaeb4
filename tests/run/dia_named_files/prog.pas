program namedfiles(output);
{ Files opened by a name given to rewrite and reset, and the console
  opened by its name CON. }
(*$S-*)
var
  f, con: text;
  line: packed array[1..5] of char;
  c: char;
  i: integer;
begin
  rewrite(f, 'notes.txt');
  writeln(f, 'first');
  writeln(f, 'second');
  close(f);
  reset(f, 'notes.txt');
  for i := 1 to 5 do
  begin
    read(f, c);
    line[i] := c
  end;
  readln(f);
  writeln('read back: ', line);
  rewrite(con, 'CON');
  writeln(con, 'to the console');
  close(con);
  writeln('named files: end')
end.
