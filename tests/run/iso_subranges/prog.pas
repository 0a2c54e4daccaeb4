program subranges(output);
{ Subranges of integer, char, boolean and an enumeration, in variables,
  records and arrays, assigned at both of their bounds. }
type
  day = (mon, tue, wed, thu, fri, sat, sun);
  workday = mon..fri;
  digit = '0'..'9';
  flag = false..true;
  small = -5..5;
  rec = record d: workday; c: digit; f: flag; s: small end;
var
  fails, n: integer;
  r: rec;
  arr: array[small] of flag;
  wd: workday;
  i: integer;
  k: small;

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
  r.d := mon; r.c := '0'; r.f := false; r.s := -5;
  t(ord(r.d) + ord(r.c) + ord(r.f) + r.s, 43);
  r.d := fri; r.c := '9'; r.f := true; r.s := 5;
  t(ord(r.d) + ord(r.c) + ord(r.f) + r.s, 67);
  for k := -5 to 5 do arr[k] := odd(k);
  i := 0;
  for k := -5 to 5 do
    if arr[k] then i := i + 1;
  t(i, 6);
  t(ord(arr[-5]), 1);
  t(ord(arr[0]), 0);
  r.f := arr[5];
  t(ord(r.f), 1);
  r.f := not r.f;
  t(ord(r.f), 0);
  wd := mon;
  wd := succ(wd);
  t(ord(wd), 1);
  for wd := mon to fri do i := i + ord(wd);
  t(i, 16);
  t(ord(wd), 4);

  if fails = 0 then
    writeln('subranges: ok')
  else
    writeln('subranges: ', fails: 1, ' failed')
end.
