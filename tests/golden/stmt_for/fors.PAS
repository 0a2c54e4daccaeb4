program fors;
var i: integer; c: char;
begin
  for i := 1 to 10 do c := 'a';
  for i := 1 to 0 do ;
  for c := 'z' downto 'a' do i := 0
end.
