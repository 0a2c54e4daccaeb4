program inc;
var i: integer;
begin
(*$I'part.inc'*)
(*$I'both.inc'*)
end.
