program stackmeetsheap(output);
{ With most of the memory given to the heap, a recursion that would fit
  in an empty machine runs into it. }
type
  block = array[1..500] of integer;
var
  p: ^block;
  i: integer;

procedure down(k: integer);
var pad: array[1..20] of integer;
begin
  pad[1] := k;
  if k > 0 then down(k - 1)
end;

begin
  down(1000);                  { 1000 frames of some 50 bytes fit }
  for i := 1 to 55 do new(p);  { 55000 bytes of heap }
  writeln('heap full');
  down(1000);
  writeln('not reached')
end.
