program gotos;
label 1, 2;
var i: integer;
begin
  goto 2;
1: i := 1;
2: if i = 0 then goto 1
end.
