program p;
begin
end.
