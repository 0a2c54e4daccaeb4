program fileedges(output);
{ Edges of text files: a local file never written reads as empty, eoln
  holds at the end of a file, a file is read twice after one writing,
  and a file that was read can be written afresh. }
var
  fails, n: integer;
  f, g: text;
  v, sum: integer;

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
  reset(g);
  t(ord(eof(g)), 1);
  t(ord(eoln(g)), 1);

  rewrite(f);
  writeln(f, 5);
  writeln(f, 7);
  reset(f);
  readln(f, v);
  t(v, 5);
  reset(f);
  sum := 0;
  while not eof(f) do
  begin
    readln(f, v);
    sum := sum + v
  end;
  t(sum, 12);
  t(ord(eoln(f)), 1);
  rewrite(f);
  writeln(f, -1);
  reset(f);
  readln(f, v);
  t(v, -1);
  t(ord(eof(f)), 1);

  if fails = 0 then
    writeln('file edges: ok')
  else
    writeln('file edges: ', fails: 1, ' failed')
end.
