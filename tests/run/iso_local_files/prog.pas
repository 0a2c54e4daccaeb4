program localfiles(output);
{ A text file local to a recursive procedure: every activation has its
  own file, opened and closed with its frame. }
var
  fails, n: integer;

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

procedure rec(k: integer);
var
  f: text;
  v, w: integer;
begin
  rewrite(f);
  writeln(f, k, k * k);
  if k > 0 then rec(k - 1);
  reset(f);
  readln(f, v, w);
  t(v * 1000 + w, k * 1000 + k * k);
  t(ord(eof(f)), 1)
end;

begin
  fails := 0; n := 0;
  rec(3);
  rec(1);
  if fails = 0 then
    writeln('local files: ok')
  else
    writeln('local files: ', fails: 1, ' failed')
end.
