program predbool(output);
{ false has no predecessor. }
var
  b: boolean;
begin
  b := pred(true);
  writeln(not b);
  b := pred(b);
  writeln('not reached')
end.
