program ix(output);
var x, y: integer;
procedure mv(var a, b: undefined; n: integer); intrinsic;
procedure ex(k: integer); external;
begin
  mv(x, nil, 3);
  mv(y, x, 1 + 1);
  ex(x);
  mv(3, x, 1)
end.
