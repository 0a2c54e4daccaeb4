program labs;
label 1, 2, 1;
begin end.
