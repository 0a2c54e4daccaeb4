program realsuboverflow(output);
{ A difference beyond the most negative real. }
var
  big, d: real;
begin
  big := 3.4e38;
  d := -big - 1.0e31;
  writeln('before');
  d := -big - big;
  writeln('not reached')
end.
