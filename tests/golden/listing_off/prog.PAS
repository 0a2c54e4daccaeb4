{$L-}
program p;
begin #
end.
