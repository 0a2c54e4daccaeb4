program dirs;
procedure p(x: integer); forward;
procedure e(var u: undefined); external;
procedure i(var u: undefined; n: integer); intrinsic;
function g: integer; external;
procedure p;
var y: integer;
begin end;
begin end.
