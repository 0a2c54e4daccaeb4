program t;
var st: packed array[1..10] of char; c: char; i: integer;
begin
  c := st[i for 3][2];
  st[2 for 2] := st[5 for 2]
end.
