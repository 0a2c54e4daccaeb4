program pages(output);
{ page ends an unfinished line, then starts a new page with a form feed. }
begin
  writeln('one');
  write('two');
  page;
  writeln('three');
  page(output);
  writeln('four')
end.
