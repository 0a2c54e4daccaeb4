program overflowlocal(output);
{ The sum of two locals overflows while it is stored. }
procedure add;
var
  j, k, s: integer;
begin
  j := 15000; k := 15000;
  s := j + k;
  writeln(s: 1);
  k := 2767;
  s := s + k;
  writeln(s: 1);
  k := 1;
  s := s + k;
  writeln('not reached')
end;

begin
  add
end.
