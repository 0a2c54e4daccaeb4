program demo;
var i: integer;
begin
  i := 99999
end.
