program steps(output);
{ -s counts every P-instruction executed, whether or not the machine runs
  some of them as one step: 1 (ENT) + 2 + 3 passes of 9 + the last test 4
  + the write 4 + the line end 2 + 1 (STP) = 41. }
var i: integer;
begin
  i := 0;
  while i < 3 do i := i + 1;
  writeln(i)
end.
