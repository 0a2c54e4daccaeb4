program readlneof(input, output);
{ readln at the end of the input. }
begin
  readln;
  writeln('one line');
  readln;
  writeln('not reached')
end.
