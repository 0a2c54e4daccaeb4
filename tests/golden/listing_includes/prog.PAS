program p;
const
$INCLUDE a.inc
  c = 3;
(*$I'd.inc'*) e = 5;
begin
end.
