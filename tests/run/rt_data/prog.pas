program data(output);
{ MOVETO, MOVEUP, SCANFOR, SCANWHIL, LENGTH, STRINGCP and CRC on char
  arrays. }
type
  word10 = packed array[1..10] of char;
var
  s, t, u, v: word10;
  digits: packed array[1..9] of char;
  i, c: integer;
begin
  s := 'abcdefghij';
  t := '..........';
  moveto(s[1], t[1], 10);
  writeln(t);
  { Down over itself, and up over itself. }
  moveto(s[2], s[1], 9);
  writeln(s);
  s := 'abcdefghij';
  moveup(s[1], s[2], 9);
  writeln(s);
  { Upwards lowest byte first: the first byte repeats. }
  s := 'abcdefghij';
  moveto(s[1], s[2], 9);
  writeln(s);
  { Downwards highest byte first: the last one repeats. }
  s := 'abcdefghij';
  moveup(s[2], s[1], 9);
  writeln(s);
  { No bytes at all. }
  s := 'abcdefghij';
  moveto(t[1], s[1], 0);
  moveup(t[1], s[1], -5);
  writeln(s);

  writeln(scanfor('e', s, 10): 3, scanfor('z', s, 10): 3,
    scanfor('a', s, 0): 3, scanfor('j', s[5], 6): 3);
  t := 'aaabcaaaaa';
  writeln(scanwhil('a', t, 10): 3, scanwhil('b', t, 10): 3,
    scanwhil('a', t[6], 5): 3);
  writeln(length(s): 3);

  { Strings end at a blank or a NUL. }
  u := 'abc       ';
  v := 'abd       ';
  write(stringcp(u, v): 3, stringcp(v, u): 3);
  v := 'abc       ';
  write(stringcp(u, v): 3);
  v := 'abcd      ';
  writeln(stringcp(u, v): 3);

  { CRC-16 of the check string, from 0 and from all ones. }
  digits := '123456789';
  c := 0;
  for i := 1 to 9 do crc(digits[i], c);
  write(c: 1, ' ');
  c := -1;
  for i := 1 to 9 do crc(digits[i], c);
  writeln(c: 1)
end.
