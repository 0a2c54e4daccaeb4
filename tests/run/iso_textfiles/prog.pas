program textfiles(output, data, result);
{ Text files: a file of the program heading read, another written, and a
  local file written, read back and rewritten; the buffer variable with
  get and put; files passed as VAR parameters. }
var
  fails, n: integer;
  data, result, scratch: text;
  k, i, v, sum, lines: integer;
  ch: char;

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

procedure upline(var src, dst: text);
var c: char;
begin
  while not eoln(src) do
  begin
    read(src, c);
    if (c >= 'a') and (c <= 'z') then c := chr(ord(c) - 32);
    write(dst, c)
  end;
  readln(src);
  writeln(dst)
end;

function countlines(var f: text): integer;
var k: integer;
begin
  reset(f);
  k := 0;
  while not eof(f) do
  begin
    readln(f);
    k := k + 1
  end;
  countlines := k
end;

begin
  fails := 0; n := 0;
  reset(data);
  readln(data, k);
  t(k, 3);
  sum := 0;
  for i := 1 to k do
  begin
    read(data, v);
    sum := sum + v
  end;
  t(sum, 25);
  readln(data);
  rewrite(result);
  writeln(result, 'sum ', sum: 1);
  upline(data, result);
  t(ord(eof(data)), 1);
  write(result, 'no line end');

  { a local file, written, read back, then written again }
  rewrite(scratch);
  for i := 1 to 5 do writeln(scratch, i * i: 3);
  reset(scratch);
  sum := 0;
  while not eof(scratch) do
  begin
    readln(scratch, v);
    sum := sum + v
  end;
  t(sum, 55);
  t(countlines(scratch), 5);
  rewrite(scratch);
  scratch^ := 'Q';
  put(scratch);
  write(scratch, 'rs');
  writeln(scratch);
  writeln(scratch, 'second');
  reset(scratch);
  t(ord(scratch^), ord('Q'));
  get(scratch);
  t(ord(scratch^), ord('r'));
  read(scratch, ch, ch);
  t(ord(ch), ord('s'));
  t(ord(eoln(scratch)), 1);
  t(ord(scratch^), ord(' '));
  get(scratch);
  t(ord(scratch^), ord('s'));
  t(ord(eof(scratch)), 0);
  readln(scratch);
  t(ord(eof(scratch)), 1);
  t(countlines(scratch), 2);

  if fails = 0 then
    writeln('text files: ok')
  else
    writeln('text files: ', fails: 1, ' failed')
end.
