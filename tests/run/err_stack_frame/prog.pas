program stackframe(output);
{ Two frames of 32000 bytes below 32000 bytes of globals: the second
  does not fit in what is left of the memory. }
type
  big = array[1..16000] of integer;
var
  g: big;

procedure second;
var
  b: big;
begin
  b[1] := 2;
  writeln(b[1])
end;

procedure first;
var
  a: big;
begin
  a[16000] := 1;
  writeln('first: ', a[16000]: 1);
  second
end;

begin
  g[1] := 0;
  first;
  writeln('not reached')
end.
