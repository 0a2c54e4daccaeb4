program big;
var i: integer;
procedure p;
begin
  i := 0;
(*$L-,C-*)
(*$I'ten.inc'*)
(*$C+,L+*)
  i := 1
end;
begin
  i := 0;
(*$L-,C-*)
(*$I'ten.inc'*)
(*$C+,L+*)
  i := 'a'; i := 2
end.
