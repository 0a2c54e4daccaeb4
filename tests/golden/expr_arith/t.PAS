program t;
var i, j: integer; r: real;
begin
  i := -5;
  r := 2 * 3.0;
  r := 3.0 * i;
  r := i / j;
  i := i div j mod 3;
  r := r - i;
  r := i + r
end.
