(*$s-*)
program structured(output);
{ Files that get no initialisation of their own: text files in an array,
  a record and a heap record are set up when first used; typed files in
  an array are set up by FILEINIT.  All are closed at the end. }
type
  rec = record
    n: integer;
    t: text
  end;
  prec = ^rec;
var
  a: array[1..3] of text;
  b: array[1..2] of file of integer;
  r: rec;
  p: prec;
  i, v: integer;
  c: char;
begin
  for i := 1 to 3 do
  begin
    rewrite(a[i]);
    writeln(a[i], i * 10)
  end;
  for i := 3 downto 1 do
  begin
    reset(a[i]);
    read(a[i], v);
    write(v: 4)
  end;
  writeln;
  rewrite(a[2], 'named.txt');
  write(a[2], 'kept');

  r.n := 5;
  rewrite(r.t);
  write(r.t, 'rec');
  reset(r.t);
  while not eoln(r.t) do
  begin
    read(r.t, c);
    write(c)
  end;
  writeln(r.n: 2);

  new(p);
  rewrite(p^.t);
  writeln(p^.t, 'heap', 7: 2);
  writeln(p^.t, 'second');
  reset(p^.t);
  readln(p^.t);
  while not eoln(p^.t) do
  begin
    write(p^.t^);
    get(p^.t)
  end;
  writeln;

  for i := 1 to 2 do
  begin
    fileinit(b[i]);
    rewrite(b[i]);
    b[i]^ := i * 111;
    put(b[i]);
    b[i]^ := -i;
    put(b[i])
  end;
  for i := 2 downto 1 do
  begin
    reset(b[i]);
    write(b[i]^: 5);
    get(b[i]);
    write(b[i]^: 5)
  end;
  writeln
end.
