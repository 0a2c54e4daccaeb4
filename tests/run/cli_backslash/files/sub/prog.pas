program prog(output, log);
{ Run as sub\prog.pas with LOG=sub\log.txt: the compiler reads the source
  and writes its code file through the backslash, brixrun loads that code
  file, and the heading file lands in sub/ too. }
var
  log: text;
begin
  rewrite(log);
  writeln(log, 'through a backslash');
  writeln('compiled and run')
end.
