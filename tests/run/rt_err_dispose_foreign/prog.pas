{$S-}
program foreign(output);
{ DISPOSE of a pointer that NEW never gave: the address of a variable. }
var
  i: integer;
  p: ^integer;
begin
  p := pointert(i);
  p^ := 5;
  writeln(i: 1);
  dispose(p);
  writeln('not reached')
end.
