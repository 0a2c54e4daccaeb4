(*$S-*) program cc;
var c: char; i: integer;
begin
  case c of 'a', 'c': i := 1; 'b': i := 2 end;
  case i of otherwise i := 0 end
end.
