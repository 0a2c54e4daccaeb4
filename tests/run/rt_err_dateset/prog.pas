program baddate(output);
{ DATESET of a day that does not exist. }
type
  date = record
    year, month, day: integer
  end;
var
  d: date;
begin
  d.year := 2023;
  d.month := 2;
  d.day := 29;
  dateset(d);
  writeln('not reached')
end.
