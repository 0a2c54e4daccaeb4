program prog;
var i: integer;
begin
$include sub\one.inc
(*$I'sub\two.inc'*)
  i := i
end.
