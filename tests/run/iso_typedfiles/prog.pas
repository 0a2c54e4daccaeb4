program typedfiles(output);
{ Files of integers and of records: put and get through the buffer
  variable, eof, rewriting and reading again. }
type
  entry = record key: integer; flag: boolean; name: char end;
var
  fails, n: integer;
  f: file of integer;
  g: file of entry;
  i, sum, count: integer;
  e: entry;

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
  rewrite(f);
  for i := 1 to 10 do
  begin
    f^ := i * 100 - 32767;
    put(f)
  end;
  t(ord(eof(f)), 1);
  reset(f);
  t(f^, -32667);
  sum := 0; count := 0;
  while not eof(f) do
  begin
    sum := sum + f^ div 100;
    count := count + 1;
    get(f)
  end;
  t(count, 10);
  t(sum, 55 - 3270);

  rewrite(g);
  for i := 1 to 3 do
  begin
    g^.key := i; g^.flag := odd(i); g^.name := chr(ord('a') + i);
    put(g)
  end;
  reset(g);
  get(g);
  e := g^;
  t(e.key, 2);
  t(ord(e.flag), 0);
  t(ord(e.name), ord('c'));
  get(g);
  t(g^.key, 3);
  get(g);
  t(ord(eof(g)), 1);

  if fails = 0 then
    writeln('typed files: ok')
  else
    writeln('typed files: ', fails: 1, ' failed')
end.
