program finalline(output);
{ The last line of the output gets its line end even without writeln. }
begin
  writeln('first');
  write('unfinished')
end.
