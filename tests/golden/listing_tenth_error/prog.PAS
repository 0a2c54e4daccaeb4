program p;
#########{$Q+}
###########
begin
end.
