program valueparam(output);
{ A value parameter of a subrange type given a value outside it. }
type
  month = 1..12;
var
  i: integer;

procedure show(m: month);
begin
  writeln('month ', m: 1)
end;

begin
  i := 12;
  show(i);
  i := 0;
  show(i);
  writeln('not reached')
end.
