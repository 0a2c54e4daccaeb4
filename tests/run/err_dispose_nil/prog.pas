program disposenil(output);
{ dispose of a nil pointer. }
var
  p: ^integer;
begin
  p := nil;
  dispose(p);
  writeln('not reached')
end.
