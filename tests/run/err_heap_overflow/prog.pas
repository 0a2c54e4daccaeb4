program heapoverflow(output);
{ Allocating without end exhausts the heap. }
type
  block = array[1..500] of integer;
var
  p: ^block;
  count: integer;
begin
  writeln('allocating');
  count := 0;
  while true do
  begin
    new(p);
    count := count + 1
  end
end.
