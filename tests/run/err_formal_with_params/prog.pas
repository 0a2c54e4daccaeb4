program formalparams(output);
{ A routine with parameters passed for a formal procedure without them:
  calling it would read arguments that were never pushed. }
(*$Z+*)
procedure show(k: integer);
begin
  writeln(k)
end;

procedure apply(procedure p);
begin
  writeln('calling');
  p
end;

begin
  apply(show)
end.
