program notinput(output);
{ Reading a text file that is open for writing. }
var f: text; c: char;
begin
  rewrite(f);
  read(f, c)
end.
