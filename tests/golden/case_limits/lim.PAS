program lim;
var x: integer;
begin
  case x of 0: x := 1; 999: x := 2 end;
  case x of 0: x := 1; 1000: x := 2 end
end.
