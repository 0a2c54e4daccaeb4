program p;
$include nofile.inc
begin
end.
