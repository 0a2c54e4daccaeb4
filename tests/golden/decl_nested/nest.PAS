program nest;
procedure outer;
  procedure inner;
  begin end;
begin end;
begin end.
