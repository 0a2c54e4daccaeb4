program counter;
{ Adds to a global of its own. }
var
  count: integer;

procedure clear;
begin
  count := 0
end;

procedure bump(n: integer);
begin
  count := count + n
end;

function total: integer;
begin
  total := count
end;
.
