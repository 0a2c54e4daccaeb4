program demo;
var i: integer;
begin
  i := 5
end.
