program wr(output, t);
var i: integer; r: real; b: boolean; c: char;
    s: packed array [1..5] of char; t: text;
procedure vp(var f: text);
begin
  write(f, i, 'ab')
end;
begin
  writeln;
  write(i);
  write(i:5, r, r:8, r:8:2);
  write(b, c, 'x', 'abc', 'abc':10, s);
  writeln(t, i);
  overprin;
  prompt(output);
  page;
  page(t)
end.
