program main(output);
{ A text file declared at a unit's level: set up when first used, written
  by one of the unit's routines and read back by another. }
procedure start; external;
procedure logit(n: integer); external;
procedure dump; external;

begin
  start;
  logit(3);
  logit(4);
  dump;
  writeln('main: end')
end.
