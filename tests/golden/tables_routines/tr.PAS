program tr;
(*$T+*)
procedure none;
begin
end;
procedure two;
var a, b: integer;
begin
end;
function f(x: integer): integer;
const pi = 3.14; name = 'abc';
type color = (red, green);
begin
  f := x
end;
(*$T-*)
begin
end.
