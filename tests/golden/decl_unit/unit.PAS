program unit;
var count: integer;
procedure tick;
begin end;
.
