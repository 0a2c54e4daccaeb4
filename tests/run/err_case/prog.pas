program caseerr(output);
{ A case selector that matches no label, with no otherwise arm. }
var
  i: integer;
begin
  for i := 3 to 7 do
    case i of
      1, 2: writeln('small');
      3: writeln('three');
      4, 5, 6: ;
    end;
  writeln('not reached')
end.
