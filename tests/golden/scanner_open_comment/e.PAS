program e;
begin (* never closed
end.
