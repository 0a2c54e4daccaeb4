program sys;
var i: integer; d: packed array [1..15] of char; b: boolean;
  t: array [1..3] of integer; r: real;
procedure tick(var n: real);
  var s: packed array [1..16] of char;
begin
  dater(s); timeclk(n); n := getjcw
end;
begin
  setjcw(3); delay(i); i := getparm;
  dater(d); dateget(t); dateset(t); cputime(r);
  poke(i, 7); putport(1, i); timeset(i, 2);
  startint(i, b); startpro(5, t); interrup(true); pause(r);
  i := peek(i) + getport(2) + syscall(1, r) + iocall(i, 'c');
  tick(r)
end.
