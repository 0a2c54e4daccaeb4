program truncerr(output);
{ trunc of a real beyond the integer range. }
var
  x: real;
begin
  x := 32767.5;
  writeln(trunc(x): 1);
  x := 32768.0;
  writeln(trunc(x): 1);
  writeln('not reached')
end.
