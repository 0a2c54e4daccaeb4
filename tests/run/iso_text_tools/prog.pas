program texttools(input, output);
{ A small text tool: every line of the input reversed, with its length,
  then the number of lines, words and letters, and the commonest letter. }
const
  maxline = 200;
var
  line: array[1..maxline] of char;
  len, i, lines, words, letters, best: integer;
  count: array['a'..'z'] of integer;
  c, top: char;
  inword: boolean;
begin
  lines := 0; words := 0; letters := 0;
  for c := 'a' to 'z' do count[c] := 0;
  while not eof do
  begin
    len := 0;
    inword := false;
    while not eoln do
    begin
      read(c);
      len := len + 1;
      line[len] := c;
      if (c >= 'A') and (c <= 'Z') then c := chr(ord(c) + 32);
      if (c >= 'a') and (c <= 'z') then
      begin
        letters := letters + 1;
        count[c] := count[c] + 1;
        if not inword then words := words + 1;
        inword := true
      end
      else inword := false
    end;
    readln;
    lines := lines + 1;
    write(len: 3, ' ');
    for i := len downto 1 do write(line[i]);
    writeln
  end;
  best := 0; top := '?';
  for c := 'a' to 'z' do
    if count[c] > best then
    begin
      best := count[c];
      top := c
    end;
  writeln(lines: 1, ' lines, ', words: 1, ' words, ', letters: 1, ' letters');
  writeln('commonest: ', top, ' (', best: 1, ')')
end.
