program asg;
type rec = record x, y: integer end;
var i: integer; r: real; s: 1..10; b: boolean;
    p, q: ^integer; r1, r2: rec; st: set of 0..9;
begin
  r := i;
  s := i;
  b := true;
  p := q;
  r1 := r2;
  st := [1, 3]
end.
