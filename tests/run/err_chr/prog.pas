program chrerr(output);
{ chr of a number that is no character code. }
var
  i: integer;
  c: char;
begin
  i := 256;
  c := chr(i);
  writeln('not reached')
end.
