program udivzero(output);
{ An unsigned division by zero, inside a function. }
var
  d: integer;

function half(x, y: integer): integer;
begin
  half := udiv(x, y)
end;

begin
  d := 2;
  writeln(half(-2, d): 1);
  d := 0;
  writeln(half(-2, d): 1);
  writeln('not reached')
end.
