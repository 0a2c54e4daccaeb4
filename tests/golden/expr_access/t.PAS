program t;
type r2 = record f, g: integer end;
var a: array[1..10] of integer;
    m: array[-5..5, 0..3] of char;
    rr: r2; p: ^r2; i: integer; c: char;
    s: packed array[1..10] of char;
procedure q(var x: integer);
begin
  x := a[i]
end;
begin
  i := a[i];
  c := m[i, 2];
  c := m[i][2];
  i := rr.f;
  i := p^.g;
  p^.f := i;
  c := input^;
  with rr do i := f;
  with p^ do g := i;
  s[3 for 4] := 'abcd'
end.
