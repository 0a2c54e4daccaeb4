(*$s-*)
program status1(output);
{ With -i a failed file operation does not stop the run: STATUS tells its
  code until the file is opened again. }
var
  f: text;
  g: file of integer;
  i: integer;
begin
  i := 7;
  reset(f, 'missing.txt');
  writeln(status(f));
  read(f, i);
  writeln(status(f), i);
  rewrite(f, 'nodir/x.txt');
  writeln(status(f));
  rewrite(f, 'ok.txt');
  writeln(status(f));
  read(f, i);
  writeln(status(f));
  write(f, 'x');
  close(f);
  reset(f, 'ok.txt');
  read(f, i);
  writeln(status(f), i);
  readln(f);
  readln(f);
  writeln(status(f));
  rewrite(g, '/dev/full');
  g^ := 1;
  put(g);
  close(g);
  writeln(status(g));
  get(g);
  writeln(status(g));
  writeln('done')
end.
