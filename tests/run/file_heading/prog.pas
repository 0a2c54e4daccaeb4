program heading(input, output, results, source, log);
{ Files of the program heading: without a binding on the command line a
  file is the heading name in lower case; LOG is bound to the console. }
var
  results, source, log: text;
  c: char;
begin
  reset(source);
  rewrite(results);
  while not eof(source) do
  begin
    while not eoln(source) do
    begin
      read(source, c);
      write(results, c)
    end;
    readln(source);
    writeln(results)
  end;
  rewrite(log);
  writeln(log, 'copied')
end.
