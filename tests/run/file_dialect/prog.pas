(*$s-*)
program dialect(output);
{ The dialect's file routines: EXISTS, RENAME, FILENAME, POSITION,
  REPOSITI, PURGE and CLOSE, on a text file and on a file of integers. }
var
  f: text;
  g: file of integer;
  s: packed array[1..28] of char;
  c: char;
  i: integer;
  ok: boolean;
begin
  rewrite(f, 'one.txt');
  writeln(f, 'abc');
  writeln(f, 'de');
  close(f);
  writeln(exists(f), exists(f, 'one.txt'), exists(f, 'two.txt'));
  ok := rename(f, 'two.txt');
  writeln(ok, exists(f, 'one.txt'), exists(f));
  filename(f, s);
  writeln('[', s, ']');
  reset(f);
  writeln(position(f));
  readln(f);
  writeln(position(f));
  repositi(f, 2);
  read(f, c);
  writeln(c, position(f): 3);
  repositi(f, 6);
  read(f, c);
  writeln(c, eoln(f));
  purge(f);
  writeln(exists(f, 'two.txt'));

  rewrite(g, 'nums.dat');
  for i := 1 to 5 do
  begin
    g^ := i * i;
    put(g)
  end;
  writeln(position(g));
  reset(g);
  repositi(g, 4);
  writeln(g^);
  get(g);
  writeln(g^, position(g));
  close(g)
end.
