program opts;
(*$L-*) var i: integer;
{$L+,E+,W12}
begin
  i := 5    # ; ; ;
end.
