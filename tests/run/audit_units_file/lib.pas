program lib;
var
  log: text;
  count: integer;

procedure start;
begin
  count := 0;
  rewrite(log)
end;

procedure logit(n: integer);
begin
  count := count + 1;
  writeln(log, 'entry ', n: 1)
end;

procedure dump;
var
  c: char;
begin
  reset(log);
  while not eof(log) do
  begin
    while not eoln(log) do
    begin
      read(log, c);
      write(c)
    end;
    readln(log);
    writeln
  end;
  writeln('lines ', count: 1)
end;
.
