(*$s-*)
program upd(output);
{ UPDATE overwrites components in place and reads on between them;
  APPENDTO adds at the end of a typed file and of a text file, and
  creates a file that is not there. }
var
  g: file of integer;
  t: text;
  i: integer;
begin
  rewrite(g, 'data.dat');
  for i := 1 to 4 do
  begin
    g^ := i;
    put(g)
  end;
  close(g);
  update(g, 'data.dat');
  writeln(g^);
  get(g);
  g^ := 20;
  put(g);
  writeln(g^);
  get(g);
  g^ := 40;
  put(g);
  writeln(eof(g));
  g^ := 50;
  put(g);
  close(g);
  appendto(g, 'data.dat');
  g^ := 60;
  put(g);
  close(g);
  reset(g, 'data.dat');
  while not eof(g) do
  begin
    write(g^: 3);
    get(g)
  end;
  writeln;
  appendto(t, 'log.txt');
  writeln(t, 'third');
  close(t);
  appendto(t, 'new.txt');
  write(t, 'made');
  close(t)
end.
