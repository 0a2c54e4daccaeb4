program k;
var c: char; s: set of 0..127; r: real; b: boolean;
begin
  c := '^';
  s := [1, 3, 4, 5, 9];
  r := 0.25;
  b := true
end.
