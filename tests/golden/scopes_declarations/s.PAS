program s;
var x, x: integer;
    nil: char;
    input: integer;
begin
  x := maxint
end.
