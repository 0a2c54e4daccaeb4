{$H+}program rel;
var a: integer;
procedure p;
begin end;
var b: integer;
const c = 1;
type t = char;
var d: t;
begin end.
