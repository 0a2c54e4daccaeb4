program reads(input, output);
{ read and readln of integers, reals and chars from the standard input,
  with eoln and eof: a line end reads as a blank. }
var
  fails, n: integer;
  a, b, c, d, e, k: integer;
  x, y, z, w: real;
  c1, c2, c3, c4, c5, c6: char;

procedure t(got, want: integer);
begin
  n := n + 1;
  write(n: 3, got: 8);
  if got <> want then
  begin
    write(' want ', want: 1);
    fails := fails + 1
  end;
  writeln
end;

begin
  fails := 0; n := 0;
  read(a, b, c);
  t(a, 42); t(b, -17); t(c, 5);
  t(ord(eoln), 0);
  readln;
  read(d, e);
  t(d, 32767); t(e, -32767 - 1);
  t(ord(eoln), 1);
  readln;
  read(x, y, z, w);
  readln;
  writeln(x: 8: 4, y: 8: 1, z: 8: 4, w: 8: 2);
  t(ord(x = 3.5), 1);
  t(ord(y = -2000.0), 1);
  t(ord(w = 7.0), 1);
  read(c1, c2, c3, c4);
  t(ord(eoln), 1);
  read(input, c5, c6);
  writeln('[', c1, c2, c3, c4, c5, c6, ']');
  t(ord(c3), 32); t(ord(c5), 32); t(ord(c6), ord('x'));
  readln;
  t(ord(eoln), 1);
  readln;
  k := 0;
  while not eoln do
  begin
    read(c1);
    k := k + 1
  end;
  t(k, 4);
  t(ord(c1), ord('t'));
  readln;
  { read skips blanks and line ends before a number }
  readln(a);
  t(a, 12);
  t(ord(eof), 1);

  if fails = 0 then
    writeln('read: ok')
  else
    writeln('read: ', fails: 1, ' failed')
end.
