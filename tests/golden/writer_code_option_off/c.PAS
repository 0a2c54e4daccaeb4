program c;
var i: integer;
begin
  (*$C-*)
  i := 300
end.
