program readeof(input, output);
{ Reading a character past the end of the input. }
var
  c: char;
  i: integer;
begin
  for i := 1 to 4 do
  begin
    read(c);
    writeln(c)
  end;
  writeln('not reached')
end.
