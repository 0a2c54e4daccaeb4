program reentrant(output);
{ A function passed as a parameter calls, from inside, the routine it was
  passed to, handing itself on again: calls through routine parameters
  nest and return their results to the right frames. }
(*$Z+*)
var
  depth, calls: integer;

function apply(k: integer; function f: integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 1 to k do s := s + f;
  apply := s
end;

function leaf: integer;
begin
  calls := calls + 1;
  depth := depth - 1;
  if depth > 0 then leaf := apply(2, leaf) + 1
  else leaf := 1;
  depth := depth + 1
end;

begin
  calls := 0;
  depth := 4;
  writeln(apply(1, leaf): 1, ' ', calls: 1, ' ', depth: 1)
end.
