program writes(output);
{ write and writeln of every type, with default and explicit widths; the
  bars show where each item starts and ends. }
var
  i, big, small: integer;
  r, third, tiny, huge: real;
  ch: char;
  yes, no: boolean;
  name: packed array[1..6] of char;
begin
  big := maxint; small := -big - 1; i := -5;
  ch := chr(65); yes := true; no := false;
  name := 'pascal';
  r := 1.5; third := 2.0 / 3.0; tiny := 1.0e-5; huge := 1.0e30;

  { integers: default width 10, right-aligned, never cut }
  writeln('|', 0, '|', big, '|', small, '|');
  writeln('|', i: 3, '|', i: 1, '|', big: 1, '|', 12345: 3, '|', 7: 0, '|');
  writeln('|', small: 7, '|', 42: 12, '|');

  { chars: default width 1 }
  writeln('|', ch, '|', ch: 3, '|', 'x', '|', 'y': 2, '|', ch: 0, '|');

  { booleans: default width 5, cut like strings when narrower }
  writeln('|', yes, '|', no, '|', yes: 6, '|', no: 3, '|', yes: 1, '|');

  { strings: their length by default, cut when the width is smaller }
  writeln('|', 'abc', '|', 'abc': 5, '|', 'abcdef': 3, '|');
  writeln('|', name, '|', name: 8, '|', name: 2, '|');

  { reals in floating form: default width 20 }
  writeln('|', r, '|', -r, '|');
  writeln('|', r: 10, '|', -r: 10, '|', 1234.5: 12, '|', 0.0: 9, '|');
  writeln('|', r: 1, '|', -r: 8, '|', tiny: 12, '|', huge: 10, '|');
  writeln('|', 0.1, '|', third: 15, '|');

  { reals in fixed form }
  writeln('|', r: 6: 2, '|', -r: 6: 2, '|', 0.1: 8: 3, '|', 3.14159: 1: 2, '|');
  writeln('|', third: 10: 4, '|', 7 / 2: 5: 2, '|', 3.7: 4: 0, '|');
  writeln('|', big * 2.0: 10: 1, '|', small: 1, '.', '|', -0.25: 1: 3, '|');

  { several items on a line, and the file named explicitly }
  write(output, 'a', 1: 2, ' ');
  write(output, yes: 5, r: 5: 1);
  writeln(output);
  writeln;
  writeln('write: end')
end.
