program q;
$include Nul.inc
begin
end.
