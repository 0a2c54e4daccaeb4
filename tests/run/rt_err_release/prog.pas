program relabove(output);
{ RELEASE to a block that an earlier RELEASE already gave back: the
  pointer lies above the heap's top. }
var
  top, p: ^integer;
begin
  mark(top);
  new(p);
  release(top);
  writeln('released');
  release(p);
  writeln('not reached')
end.
