program p;
begin #
