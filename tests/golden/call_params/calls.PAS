program calls(output);
type rec = record a, b, c, d, e: integer end;
var g: integer; r: rec; x: real;
procedure top(n: integer; k: char);
begin
  g := n
end;
procedure byref(var v: rec; w: rec);
begin
end;
procedure outer;
  var y: real;
  function f2(z: real): real;
  begin
    f2 := z
  end;
  procedure inner;
  begin
    top(1, 'a');
    y := f2(2)
  end;
begin
  y := f2(3);
  inner
end;
begin
  byref(r, r);
  outer;
  x := sqrt(2)
end.
