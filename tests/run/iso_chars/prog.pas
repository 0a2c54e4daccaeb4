program chars(input, output);
{ Characters are codes 0..255, compared without sign, written and read as
  raw bytes. }
var
  fails, n: integer;
  c, d: char;
  i, sum: integer;
  hist: array[char] of integer;

procedure t(got, want: integer);
begin
  n := n + 1;
  write(n: 3, got: 8);
  if got <> want then
  begin
    write(' want ', want: 1);
    fails := fails + 1
  end;
  writeln
end;

begin
  fails := 0; n := 0;
  sum := 0;
  for i := 0 to 255 do sum := sum + ord(chr(i));
  t(sum, 32640);
  c := chr(200); d := 'a';
  t(ord(c > d), 1);
  t(ord(chr(255) > chr(127)), 1);
  t(ord(succ(chr(254))), 255);
  t(ord(pred(chr(128))), 127);
  for c := chr(0) to chr(255) do hist[c] := 0;
  { the input holds the bytes 200, 255, 128 and 'z' on one line }
  while not eoln do
  begin
    read(c);
    hist[c] := hist[c] + 1
  end;
  t(hist[chr(200)] + hist[chr(255)] + hist[chr(128)] + hist['z'], 4);
  t(hist[chr(127)], 0);
  writeln(chr(200), chr(255), chr(128), chr(1), chr(127), 'z');

  if fails = 0 then
    writeln('chars: ok')
  else
    writeln('chars: ', fails: 1, ' failed')
end.
