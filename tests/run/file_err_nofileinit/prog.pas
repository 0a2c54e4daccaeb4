program nofileinit(output);
{ A typed file inside an array gets no initialisation of its own: without
  FILEINIT its component size is unknown, and its buffer variable
  stops the run. }
var b: array[1..2] of file of integer;
begin
  rewrite(b[1]);
  b[1]^ := 1;
  put(b[1])
end.
