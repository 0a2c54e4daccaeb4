program crlf(output);
{ With -c every line ends with CR LF, the one supplied at the end too. }
begin
  writeln('one');
  writeln;
  writeln('two': 5);
  write('three')
end.
