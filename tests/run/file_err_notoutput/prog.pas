program notoutput(output);
{ Writing a file that is open for reading. }
var f: file of integer;
begin
  rewrite(f);
  f^ := 1;
  put(f);
  reset(f);
  writeln('read', f^: 2);
  put(f)
end.
