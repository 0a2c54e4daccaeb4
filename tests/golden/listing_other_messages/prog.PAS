program p;
  ##
begin
end.
