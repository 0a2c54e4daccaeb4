program withs;
type r = record a, b: integer end;
     s = record c: integer end;
var r1: r; p: ^s;
begin
  with r1, p^ do begin a := 1; c := a end
end.
