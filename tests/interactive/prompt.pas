program prompt(input, output);
{ Asks, then reads: each question must be visible before its answer is
  awaited. }
var
  i, j: integer;
begin
  write('first? ');
  read(i);
  write('second? ');
  readln(j);
  writeln('sum ', i + j: 1)
end.
