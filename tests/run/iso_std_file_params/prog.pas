program stdparams(input, output);
{ The standard files passed as VAR text parameters. }
var total: integer;
procedure echo(var src, dst: text; var sum: integer);
var v: integer;
begin
  while not eof(src) do
  begin
    read(src, v);
    sum := sum + v;
    write(dst, v: 4);
    if eoln(src) then begin readln(src); writeln(dst) end
  end
end;
begin
  total := 0;
  echo(input, output, total);
  writeln(output, 'total ', total: 1)
end.
