{$S-}
program sys(output);
{ The job control word and exit status, the program parameter, the
  virtual clock, memory access, pauses and the interval timer. }
type
  date = record
    year, month, day: integer
  end;
  time = record
    hhmm, sscc: integer
  end;
var
  d: date;
  t, cpu: time;
  stamp: packed array[1..15] of char;
  c: char;
  i: integer;
  fired, held, stopped: boolean;
begin
  writeln(getjcw: 1, ' ', getparm: 1);
  setjcw(7);
  writeln(getjcw: 1);

  { The program's own time and date (in this order, so that the host's
    midnight cannot come between); the clock runs on from there. }
  timeset(1345, 0);
  d.year := 2024;
  d.month := 2;
  d.day := 29;
  dateset(d);
  dater(stamp);
  writeln(stamp);
  d.year := 0;
  d.month := 0;
  d.day := 0;
  dateget(d);
  writeln(d.year: 5, d.month: 3, d.day: 3);
  timeclk(t);
  writeln(t.hhmm: 5, t.sscc < 500);

  { Bytes of memory, little-endian, the guard page included. }
  c := 'x';
  poke(ord(pointert(c)), 65);
  i := 258;
  writeln(c, peek(ord(pointert(i))): 4, peek(ord(pointert(i)) + 1): 4,
    peek(0): 4);

  delay(5);
  pause(0.01);
  pause(-1.0);

  { The timer sets its flag while the program waits. }
  fired := false;
  startint(20, fired);
  while not fired do delay(1);
  writeln('fired');
  { Held, nothing arrives until delivery is let through again. }
  held := false;
  interrup(false);
  startint(0, held);
  for i := 1 to 20 do delay(1);
  write(held);
  interrup(true);
  writeln(held);
  { A stopped timer never fires. }
  stopped := false;
  startint(5, stopped);
  stoptime;
  for i := 1 to 20 do delay(1);
  writeln(stopped);

  cputime(cpu);
  writeln((cpu.hhmm >= 0) and (cpu.hhmm < 5), (cpu.sscc >= 0) and
    (cpu.sscc <= 99))
end.
