program pp(input, f, g, h);
var f: text; g: integer;
begin end.
