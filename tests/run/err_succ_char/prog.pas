program succchar(output);
{ There is no character after chr(255). }
var
  c: char;
begin
  c := chr(255);
  c := succ(c);
  writeln('not reached')
end.
