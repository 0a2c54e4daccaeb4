program cases;
var x, y: integer;
begin
  case x of 1: y := 1; 3: y := 3 end;
  case x of -2, 0: y := 0; otherwise y := 1; y := 2 end
end.
