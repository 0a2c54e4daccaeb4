program paramlayout(output);
{ Value parameters of odd sizes (records of 1 and 3 bytes, a string of 5,
  chars) mixed with integers, and VAR parameters naming a field, a string
  element and a one-byte record: each lands where the callee reads it. }
type
  r3 = record a, b, c: char end;
  r5 = packed array[1..5] of char;
  r1 = record f: boolean end;
var
  fails, n: integer;
  x: r3;
  s: r5;
  one: r1;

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

function pick(r: r3; k: integer; s: r5; c: char; o: r1; last: integer): integer;
begin
  pick := ord(r.a) + ord(r.c) * k + ord(s[5]) + ord(c) + ord(o.f) * 1000 + last
end;

procedure bump(var r: r3; var c: char; var o: r1; var b: char);
begin
  r.b := succ(r.b); c := 'z'; o.f := not o.f; b := '*'
end;

begin
  fails := 0; n := 0;
  x.a := 'A'; x.b := 'B'; x.c := 'C';
  s := 'hello';
  one.f := true;
  t(pick(x, 2, s, '!', one, 7), 1350);
  bump(x, s[2], one, x.a);
  writeln(x.a, x.b, x.c, ' ', s, ' ', one.f);
  t(pick(x, -1, s, x.b, one, -7), 146);

  if fails = 0 then
    writeln('parameter layout: ok')
  else
    writeln('parameter layout: ', fails: 1, ' failed')
end.
