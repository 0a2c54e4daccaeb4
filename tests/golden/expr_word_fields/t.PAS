program t;
type r2 = record f, g: integer end;
var rr: r2; i: integer; a: array[0..3] of r2;
begin
  i := rr.f;
  with rr do g := i;
  i := a[i].g
end.
