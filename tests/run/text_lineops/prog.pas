program lineops(output);
{ OVERPRIN ends a line with a carriage return alone; PAGE ends an
  unfinished line and writes a form feed; PROMPT writes and flushes. }
begin
  overprin('abc');
  writeln('___');
  prompt('x');
  page;
  write('y');
  page(output);
  page(output);
  writeln('z');
  overprin
end.
