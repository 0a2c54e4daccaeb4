program notopen(output);
{ Writing a file that was never opened. }
var f: text;
begin
  write(f, 'x')
end.
