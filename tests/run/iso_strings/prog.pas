program strings(output);
{ Strings as packed arrays of char: constants passed by value, variables
  by reference, strings in records and arrays, ordering, and widths given
  by expressions. }
type
  name = packed array[1..6] of char;
  person = record first: name; age: integer end;
var
  fails, n: integer;
  a, b: name;
  people: array[1..3] of person;
  i, j, w: integer;
  tmp: person;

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

function vowels(s: name): integer;
var i, k: integer;
begin
  k := 0;
  for i := 1 to 6 do
    if s[i] in ['a', 'e', 'i', 'o', 'u'] then k := k + 1;
  s[1] := '#';                 { a copy }
  vowels := k
end;

procedure shout(var s: name);
var i: integer;
begin
  for i := 1 to 6 do
    if (s[i] >= 'a') and (s[i] <= 'z') then s[i] := chr(ord(s[i]) - 32)
end;

begin
  fails := 0; n := 0;
  t(vowels('banana'), 3);
  a := 'orange';
  t(vowels(a), 3);
  t(ord(a[1]), ord('o'));
  shout(a);
  writeln(a);
  b := 'ORANGE';
  t(ord(a = b), 1);

  people[1].first := 'walter'; people[1].age := 61;
  people[2].first := 'ada   '; people[2].age := 36;
  people[3].first := 'grace '; people[3].age := 85;
  { sort by name }
  for i := 1 to 2 do
    for j := i + 1 to 3 do
      if people[j].first < people[i].first then
      begin
        tmp := people[i]; people[i] := people[j]; people[j] := tmp
      end;
  for i := 1 to 3 do
    writeln('|', people[i].first, '|', people[i].age: 3);
  t(people[1].age, 36);
  t(ord(people[2].first > people[1].first), 1);
  t(ord('abc' < 'abd'), 1);
  t(ord('abc' <= 'abc'), 1);
  t(ord('b' > 'a'), 1);
  t(ord('Z' < 'a'), 1);

  w := 3;
  writeln('|', a: w, '|', a: w * 3, '|', 'x': w - 1, '|', 7: w + w, '|');

  if fails = 0 then
    writeln('strings: ok')
  else
    writeln('strings: ', fails: 1, ' failed')
end.
