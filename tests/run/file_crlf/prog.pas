(*$s-*)
program crlf(output);
{ With -c every line end written is CR LF: text files, files of char
  arrays, and the line end supplied at CLOSE; reading takes CR LF back as
  one line end. }
type
  word4 = packed array[1..4] of char;
var
  t: text;
  w: file of word4;
  c: char;
  n: integer;
begin
  rewrite(t, 'text.txt');
  writeln(t, 'ab');
  write(t, 'cd');
  close(t);
  rewrite(w, 'words.txt');
  w^ := 'xy  ';
  put(w);
  w^ := 'wxyz';
  put(w);
  close(w);
  reset(t, 'text.txt');
  n := 0;
  while not eof(t) do
  begin
    read(t, c);
    if c = ' ' then n := n + 1
  end;
  writeln(n: 1, ' line ends');
  reset(w, 'words.txt');
  while not eof(w) do
  begin
    write('[', w^, ']');
    get(w)
  end;
  writeln
end.
