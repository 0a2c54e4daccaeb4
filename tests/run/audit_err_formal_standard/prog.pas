program standardparam(output);
{ A required routine given as a routine argument (PAGE here) has no body
  to call: the run stops with error 1 where it is passed, naming it. }
(*$Z+*)
procedure ap(procedure q);
begin
  writeln('calling');
  q
end;

begin
  writeln('start');
  ap(page);
  writeln('not reached')
end.
