program rt;
procedure q(a, b: integer; var c: real);
var l: integer;
begin end;
function f(x: integer): integer;
begin end;
begin end.
