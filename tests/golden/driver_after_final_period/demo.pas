program demo(output);
var i: integer;
begin
  i := 0;
  while i < 3 do i := i + 1;
  writeln(i)
end.
(* never read
end.
