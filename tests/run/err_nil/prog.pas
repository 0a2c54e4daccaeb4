program nilptr(output);
{ Dereferencing nil. }
var
  p: ^integer;
begin
  p := nil;
  writeln('before');
  p^ := 1;
  writeln('not reached')
end.
