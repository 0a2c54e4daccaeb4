program lookahead(input, output);
{ The input's buffer variable shows the next character before it is read:
  a small scanner splits the input into words and numbers. }
var
  words, numbers, value, sum: integer;
begin
  words := 0; numbers := 0; sum := 0;
  while not eof do
  begin
    if eoln then readln
    else if input^ = ' ' then get(input)
    else if (input^ >= '0') and (input^ <= '9') then
    begin
      value := 0;
      while (input^ >= '0') and (input^ <= '9') do
      begin
        value := value * 10 + ord(input^) - ord('0');
        get(input)
      end;
      numbers := numbers + 1;
      sum := sum + value
    end
    else
    begin
      while (input^ <> ' ') and not eoln do
      begin
        write(input^);
        get(input)
      end;
      writeln;
      words := words + 1
    end
  end;
  writeln(words: 1, ' words, ', numbers: 1, ' numbers, sum ', sum: 1)
end.
