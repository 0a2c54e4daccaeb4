program stackoverflow(output);
{ Recursion without end exhausts the stack. }
var
  calls: integer;

procedure down(k: integer);
var
  pad: array[1..10] of integer;
begin
  pad[1] := k;
  calls := calls + 1;
  down(k + 1)
end;

begin
  calls := 0;
  writeln('descending');
  down(0);
  writeln('not reached')
end.
