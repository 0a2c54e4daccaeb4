program main(output);
{ A program and two separately compiled units, the main one named
  between them: the main program calls both, and the second unit calls
  the first.  Each has a global COUNT of its own. }
var
  count: integer;

procedure clear; external;
procedure bump(n: integer); external;
function total: integer; external;
procedure start; external;
function scaled(k: integer): integer; external;
function scalecalls: integer; external;

begin
  count := 1000;
  clear;
  start;
  bump(5);
  bump(7);
  writeln(total: 1);
  writeln(scaled(3): 1);
  writeln(total: 1);
  writeln(scalecalls: 1, ' ', count: 1)
end.
