(*$s-*)
program frame(output);
{ Text files in a routine's local array get no initialisation and no
  CLOSE from the compiler: they are closed when the routine returns, so
  what they wrote is in the file when the caller reads it. }
var
  f: text;
  s: packed array[1..10] of char;
  i: integer;

procedure writeit(n: integer);
var
  a: array[1..2] of text;
begin
  rewrite(a[1], 'frame.txt');
  write(a[1], 'line', n: 4);
  rewrite(a[2]);
  writeln(a[2], 'temporary')
end;

procedure nested(depth: integer);
var
  r: record
    k: integer;
    t: text
  end;
begin
  rewrite(r.t);
  writeln(r.t, depth);
  if depth < 50 then nested(depth + 1);
  reset(r.t);
  read(r.t, r.k);
  if r.k <> depth then writeln('nested: ', r.k: 1, ' <> ', depth: 1)
end;

begin
  writeit(1);
  reset(f, 'frame.txt');
  readln(f, s);
  writeln('[', s, ']');
  for i := 1 to 300 do writeit(i);
  reset(f, 'frame.txt');
  readln(f, s);
  writeln('[', s, ']');
  nested(1);
  writeln('done')
end.
