program movetop(output);
{ MOVETO with a count that runs past the top of memory: nothing is
  copied. }
var
  s: packed array[1..10] of char;
begin
  s := 'abcdefghij';
  moveto(s[1], s[1], 10);
  writeln(s);
  moveto(s[1], s[1], 1000);
  writeln('not reached')
end.
