program stopnow(output);
{ TERMINATE inside a routine ends the run at once, with the job control
  word modulo 256 as the exit status; the output written so far is kept,
  and its last line is ended. }
procedure finish(code: integer);
begin
  setjcw(code);
  write('stopping');
  terminate;
  writeln('not reached')
end;

begin
  writeln('start');
  finish(300);
  writeln('not reached')
end.
