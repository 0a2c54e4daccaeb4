program indexrecord(output);
{ An index below the bound of an array of records, read, not written. }
type
  pair = record a, b: integer end;
var
  p: array[1..4] of pair;
  i, s: integer;
begin
  for i := 1 to 4 do begin p[i].a := i; p[i].b := -i end;
  s := 0;
  for i := 1 to 4 do s := s + p[i].a;
  writeln(s: 1);
  i := 0;
  s := p[i].b;
  writeln('not reached')
end.
