program p;
const c = 99999#;  #?
begin
end.
