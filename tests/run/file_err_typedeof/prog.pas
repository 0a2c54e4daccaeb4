program typedeof(output);
{ GET past the last component of a typed file. }
var f: file of real; r: real;
begin
  rewrite(f);
  f^ := 1.5;
  put(f);
  reset(f);
  r := f^;
  get(f);
  writeln(eof(f), r: 4: 1);
  get(f)
end.
