program tptr;
(*$T+*)
procedure p;
type q = ^integer;
begin
end;
(*$T-,^+*)
procedure r;
type s = ^char;
begin
end;
(*$T-*)
begin
end.
