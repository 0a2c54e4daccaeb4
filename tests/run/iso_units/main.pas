program main(output);
{ A program calling routines of a separately compiled unit; its globals
  and the unit's do not overlap. }
var
  x, calls: integer;

function twice(x: integer): integer; external;
procedure report; external;

begin
  calls := 100;
  x := twice(21);
  writeln(x: 1);
  x := twice(x);
  writeln(x: 1);
  report;
  writeln('main calls: ', calls: 1)
end.
