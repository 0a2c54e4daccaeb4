program iostatus(output, absent);
{ With -i a failed reset does not stop the program: status tells. }
(*$S-*)
var
  absent: text;
begin
  writeln('status before: ', status(absent): 1);
  reset(absent);
  writeln('status after: ', status(absent): 1);
  writeln('iostatus: end')
end.
