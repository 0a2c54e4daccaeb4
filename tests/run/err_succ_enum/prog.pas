program succenum(output);
{ The successor of the last value of an enumeration does not exist. }
type
  colour = (red, green, blue);
var
  c: colour;
begin
  c := succ(red);
  if c = green then writeln('green');
  c := succ(blue);
  writeln('not reached')
end.
