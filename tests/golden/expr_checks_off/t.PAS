program t;
(*$d-*)
var a: array[1..3] of integer; p: ^integer; s: set of 0..9; i: integer;
begin
  a[i] := p^;
  s := [i]
end.
