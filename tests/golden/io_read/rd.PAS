program rd(input, output);
var i: integer; r: real; c: char; b: boolean;
    s: packed array [1..4] of char; t: text; k: 1..9;
procedure vp(var f: text);
begin
  read(f, i, c);
  readln(f)
end;
begin
  readln;
  read(i, r, c, s, k);
  readln(t, i);
  b := readx(i);
  b := readx(t, r);
  b := eof;
  b := eof(t);
  b := eoln(input)
end.
