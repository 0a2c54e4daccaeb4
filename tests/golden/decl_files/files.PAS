program files(output, data);
var data: text;
  log: file of integer;
procedure work;
var t: file of packed array [1..4] of char;
begin end;
begin end.
