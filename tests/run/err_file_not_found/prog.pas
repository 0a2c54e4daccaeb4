program notfound(output, missing);
{ reset of a file of the heading that does not exist. }
var
  missing: text;
begin
  writeln('opening');
  reset(missing);
  writeln('not reached')
end.
