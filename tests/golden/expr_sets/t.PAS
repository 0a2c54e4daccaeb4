program t;
var s, t2: set of 0..20; i: integer; b: boolean;
    cs: set of char; c: char;
begin
  s := [1, 3..5, 9];
  s := [i, 3];
  s := [];
  cs := ['a'..'z'];
  s := s + t2 * [2] - s;
  s := s or t2;
  b := s <= t2
end.
