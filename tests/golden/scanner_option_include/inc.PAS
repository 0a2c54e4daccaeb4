program inc;
(*$S'init',@20*)
var i: integer;
begin
(*$I'part.inc'*)
end.
