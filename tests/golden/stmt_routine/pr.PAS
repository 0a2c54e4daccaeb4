program pr;
type rec = record f, g: integer end;
var gp: ^rec;
procedure q;
label 9;
var i: integer;
begin
  for i := 1 to 2 do
    with gp^ do g := i;
  9: if i = 0 then goto 9
end;
begin
  q
end.
