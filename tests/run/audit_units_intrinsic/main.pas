program main(output);
{ INTRINSIC routines supplied by a separately compiled unit: linked by
  name like EXTERNAL ones; the unit's CALLS is not this program's. }
var
  calls: integer;

function twice(x: integer): integer; intrinsic;
procedure report; intrinsic;

begin
  calls := 100;
  writeln(twice(21): 1);
  writeln(twice(-4): 1);
  report;
  writeln(calls: 1)
end.
