program demo;
var x: integer;
procedure inc1(a: integer);
begin
  x := a + 1
end;
begin
  inc1(5)
end.
