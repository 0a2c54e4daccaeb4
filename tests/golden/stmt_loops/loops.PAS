program loops;
var i: integer;
begin
  i := 0;
  while i < 3 do i := i + 1;
  repeat
    i := i - 1;
    i := i - 1
  until i <= 0
end.
