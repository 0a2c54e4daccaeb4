program t;
var g: integer;
procedure outer;
  var x: integer; v: array[1..3] of integer;
  procedure inner;
  begin
    x := g;
    g := x;
    v[2] := x
  end;
begin
  x := 1
end;
begin
  g := 0
end.
