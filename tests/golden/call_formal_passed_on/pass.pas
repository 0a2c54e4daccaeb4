program pass;
(*$Z+*)
var k: integer;
procedure p;
begin
end;
function one: integer;
begin
  one := 1
end;
procedure inner(procedure r; function f: integer);
begin
  r;
  k := f
end;
procedure outer(procedure q; function g: integer);
  procedure deeper;
  begin
    inner(q, g)
  end;
begin
  inner(q, g);
  deeper
end;
begin
  outer(p, one)
end.
