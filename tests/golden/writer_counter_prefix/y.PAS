program y;
var i: integer;
begin
  (*$Y+*)
  i := 300
end.
