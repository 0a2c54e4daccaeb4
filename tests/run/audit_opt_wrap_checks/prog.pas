program wrapchecks(output);
{ -w makes integer overflow wrap, in div and succ too, but leaves range
  checks alone: a subrange still refuses a value outside it. }
var
  i, j: integer;
  s: 1..10;
begin
  i := maxint;
  j := -1;
  writeln((i + 1) div j: 1, ' ', succ(i): 1, ' ', pred(-i - 1): 1);
  i := 10;
  s := i;
  writeln(s: 1);
  i := i + 1;
  s := i;
  writeln('not reached')
end.
