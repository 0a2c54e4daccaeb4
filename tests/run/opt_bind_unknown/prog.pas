program copy(infile, output);
{ A binding whose name is no file of the heading is reported, and the
  heading file stays bound to its own name, which does not exist. }
var infile: text;
    c: char;
begin
  reset(infile);
  read(infile, c);
  writeln(c)
end.
