program geteof(output);
{ get past the end of a file of integers. }
var
  f: file of integer;
  i: integer;
begin
  rewrite(f);
  f^ := 1; put(f);
  f^ := 2; put(f);
  reset(f);
  for i := 1 to 3 do
  begin
    get(f);
    writeln(ord(eof(f)): 1)
  end;
  writeln('not reached')
end.
