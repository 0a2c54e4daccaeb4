program rx(input, output);
{ READX reads a number if there is one, and says whether there was. }
var
  i: integer;
  r: real;
  c: char;
  ok: boolean;
begin
  i := 0;
  ok := readx(i);
  writeln(ok, i);
  ok := readx(i);
  writeln(ok, i);
  read(c, c, c);
  writeln(c);
  ok := readx(r);
  writeln(ok, r: 6: 2);
  ok := readx(input, i);
  writeln(ok, i);
  readln;
  ok := readx(i);
  writeln(ok, i, eof)
end.
