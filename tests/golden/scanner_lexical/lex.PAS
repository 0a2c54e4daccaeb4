program demo; { a { b } (* c (* d *) "e"
const r = 1.E5; s = 'ab''c;
  ; k = (:65:);
var i: integer; #
begin
  i :=	32768
end.
