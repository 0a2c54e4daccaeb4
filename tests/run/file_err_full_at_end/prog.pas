(*$s-*)
program fullend(output);
{ A file in a heap record is closed only at the end of the run: a failed
  write then still ends the run with its error. }
type
  rec = record
    t: text
  end;
var
  p: ^rec;
begin
  new(p);
  rewrite(p^.t, '/dev/full');
  writeln(p^.t, 'lost');
  writeln('end')
end.
