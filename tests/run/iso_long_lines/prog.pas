program longlines(output);
{ Lines far longer than a text file's buffer are written and read back
  whole. }
var
  f: text;
  i, len, sum: integer;
  c: char;
begin
  rewrite(f);
  for i := 1 to 1000 do write(f, chr(ord('a') + i mod 26));
  writeln(f);
  for i := 1 to 300 do write(f, i mod 10: 1);
  writeln(f);
  reset(f);
  len := 0; sum := 0;
  while not eoln(f) do
  begin
    read(f, c);
    len := len + 1;
    sum := sum + ord(c) - ord('a')
  end;
  readln(f);
  writeln(len: 1, ' ', sum: 1);
  len := 0;
  while not eoln(f) do
  begin
    read(f, c);
    if len < 12 then write(c);
    len := len + 1
  end;
  writeln(' ', len: 1);
  for i := 1 to 200 do write(i mod 10: 1);
  writeln
end.
