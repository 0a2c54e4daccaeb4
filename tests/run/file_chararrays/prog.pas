(*$s-*)
program chars(output);
{ A file of char arrays holds one component a line: written without its
  trailing blanks, read back cut or padded with blanks to the size. }
type
  line = packed array[1..6] of char;
var
  f: file of line;
  n: integer;
begin
  rewrite(f, 'lines.txt');
  f^ := 'alpha ';
  put(f);
  f^ := 'be ta ';
  put(f);
  f^ := '      ';
  put(f);
  f^ := 'gammas';
  put(f);
  close(f);
  reset(f, 'more.txt');
  n := 0;
  while not eof(f) do
  begin
    n := n + 1;
    writeln(n: 1, ' [', f^, ']');
    get(f)
  end;
  reset(f, 'lines.txt');
  get(f);
  writeln('[', f^, '] ', position(f): 1)
end.
