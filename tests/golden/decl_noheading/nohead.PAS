const k = 3;
var v: integer;
begin end.
