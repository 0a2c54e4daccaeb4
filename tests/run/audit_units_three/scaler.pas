program scaler;
{ Uses the first unit's routines from a second unit. }
var
  count: integer;

procedure bump(n: integer); external;
function total: integer; external;

procedure start;
begin
  count := 0
end;

function scaled(k: integer): integer;
begin
  count := count + 1;
  bump(k);
  scaled := k * total
end;

function scalecalls: integer;
begin
  scalecalls := count
end;
.
