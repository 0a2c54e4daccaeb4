program pf(output);
(*$Z+*)
var s: integer;
procedure p;
begin
end;
procedure apply(procedure q; n: integer);
begin
  q;
  q(n)
end;
begin
  apply(p, 3)
end.
