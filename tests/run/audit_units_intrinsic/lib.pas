program lib;
{ Routines compiled on their own, with globals of their own. }
var
  calls: integer;

function twice(x: integer): integer;
begin
  calls := calls + 1;
  twice := 2 * x
end;

procedure report;
begin
  writeln('calls: ', calls: 1)
end;
.
