program w(output);
{ -x asks for the word target, which the machine refuses. }
begin
  writeln(1)
end.
