program indexlow(output);
{ An index below the lower bound of an array indexed by a subrange. }
var
  a: array[0..3] of char;
  i: integer;
begin
  i := -1;
  a[i] := 'x';
  writeln('not reached')
end.
