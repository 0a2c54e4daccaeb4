program rangesub(output);
{ Assigning a value outside its subrange stops the program. }
var
  s: 1..10;
  i: integer;
begin
  i := 10;
  s := i;
  writeln(s);
  i := i + 1;
  s := i;
  writeln('not reached')
end.
