program p;
const
{ comment }                                                                     xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
  c = 1;
begin
end.