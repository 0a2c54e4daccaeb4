program strings(input, output);
{ Reading into a string takes characters up to its size or to the line
  end, and fills the rest with chr(0); LENGTH counts what was read, and
  writing stops at the first chr(0); a width pads only by what it
  exceeds the declared length. }
var
  s: packed array[1..8] of char;
begin
  read(s);
  writeln('[', s, ']', length(s): 2);
  readln(s);
  writeln('[', s, ']', length(s): 2);
  read(s);
  writeln('[', s, '] [', s: 10, '] [', s: 1, ']');
  readln;
  read(s);
  writeln('[', s, ']', length(s): 2, eoln: 6)
end.
