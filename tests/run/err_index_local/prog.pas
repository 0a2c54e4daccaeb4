program indexlocal(output);
{ An index out of range on a local array with a local index. }
procedure fill;
var
  a: array[1..10] of integer;
  i, s: integer;
begin
  s := 0;
  for i := 1 to 10 do a[i] := i;
  for i := 1 to 10 do s := s + a[i];
  writeln('sum ', s: 1);
  i := 11;
  a[i] := 0
end;

begin
  fill;
  writeln('not reached')
end.
