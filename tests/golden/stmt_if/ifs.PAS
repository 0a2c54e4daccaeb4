program ifs;
var a: integer; b: boolean;
begin
  if true then a := 1 else a := 2;
  if false then a := 3 else a := 4;
  if b then a := 5;
  if a = 1 then a := 6 else a := 7
end.
