program disposetwice(output);
{ Disposing of a block that is already free. }
var
  p, q: ^integer;
begin
  new(p);
  q := p;
  dispose(p);
  writeln('once');
  dispose(q);
  writeln('not reached')
end.
