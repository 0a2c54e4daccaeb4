program fl(input, output, t);
var t: text; f: file of integer; b: boolean; n: integer;
    nm: packed array [1..28] of char; s: packed array [1..6] of char;
begin
  get(t); put(t); get(f); put(f);
  close(f); purge(f); nextposi(f);
  reset(t, 'OUT.TXT'); rewrite(f);
  update(f); appendto(t);
  b := exists(f, nm);
  b := rename(f, 'NEW');
  filename(f, nm);
  fileinit(f);
  n := status(f);
  n := position(f);
  n := length(s);
  repositi(f, n)
end.
