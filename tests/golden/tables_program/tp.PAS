program tp;
(*$T+*)
var i: integer;
begin
end.
