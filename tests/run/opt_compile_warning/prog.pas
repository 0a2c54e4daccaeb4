program compilewarning(output);
{ A dialect extension is only a warning: the program still runs. }
var
  i: integer;
begin
  for i := 1 to 3 do
    case i of
      1: writeln('one');
      otherwise writeln('other')
    end
end.
