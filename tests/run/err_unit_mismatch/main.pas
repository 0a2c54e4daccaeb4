program main(output);
{ The external declaration does not match the unit's routine. }
var
  x: integer;

function twice(x, y: integer): integer; external;

begin
  writeln('not reached');
  x := twice(21, 1)
end.
