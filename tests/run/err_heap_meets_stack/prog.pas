program heapmeetsstack(output);
{ Deep in a recursion, the heap cannot grow into the stack. }
type
  block = array[1..500] of integer;
var
  p: ^block;

procedure down(k: integer);
var pad: array[1..20] of integer;
begin
  pad[1] := k;
  if k > 0 then down(k - 1)
  else
  begin
    writeln('deep');
    while true do new(p)
  end
end;

begin
  down(1000)
end.
