program p;
$INCLUDE nofile.inc
begin
end.
