program noeol(input, output);
{ The last line of the input has no line end: one is supplied. }
var
  a, b: integer;
  c: char;
begin
  read(a, b);
  writeln(a + b: 1, ' ', ord(eoln): 1, ' ', ord(eof): 1);
  read(c);
  writeln(ord(c): 1, ' ', ord(eof): 1)
end.
