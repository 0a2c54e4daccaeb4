program nested(output);
var depth: integer;

procedure walk(k: integer);
var a: array[1..3] of integer;
  procedure poke(i: integer);
  begin
    a[i] := k
  end;
begin
  if k > 0 then
    walk(k - 1)
  else
    poke(4)
end;

begin
  walk(2)
end.
