program staticlinks(output);
{ Calls of routines declared one, two and three levels out, from inside
  recursion: each callee must see the variables of the right activation
  of the routine that declares it. }
var
  fails, n: integer;
  trail: packed array[1..20] of char;
  len, i: integer;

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

procedure a(depth: integer);
var va: integer;

  procedure b;
  begin
    len := len + 1;
    trail[len] := chr(ord('0') + va)
  end;

  procedure c(k: integer);
  var vc: integer;

    procedure d(j: integer);
    var vd: integer;

      procedure e;
      begin
        vd := vd + vc + va;
        b;                     { declared three levels out }
        if j > 0 then d(j - 1) { declared one level out, recursively }
      end;

    begin
      vd := j;
      e;
      vc := vc + vd            { e's changes to vd and vc are ours }
    end;

  begin
    vc := k * 100;
    d(1);
    t(vc, 300 * k + 2 * va + 1);
    if k > 1 then c(k - 1);    { c calls itself from its own body }
    b
  end;

begin
  va := depth;
  c(2);
  if depth > 1 then a(depth - 1);
  b
end;

begin
  fails := 0; n := 0;
  len := 0;
  a(2);
  for i := 1 to len do write(trail[i]);
  writeln;
  t(len, 14);

  if fails = 0 then
    writeln('static links: ok')
  else
    writeln('static links: ', fails: 1, ' failed')
end.
