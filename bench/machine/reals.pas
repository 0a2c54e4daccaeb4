program reals(output);
{ Real arithmetic: a Mandelbrot set and a numerical integration. }
var x, y, cr, ci, zr, zi, t, h, sum: real;
    i, j, it, inside: integer;
begin
  inside := 0;
  for i := 0 to 479 do
    for j := 0 to 79 do begin
      cr := -2.0 + i * 0.00625;
      ci := -1.0 + j * 0.025;
      zr := 0.0; zi := 0.0; it := 0;
      while (it < 100) and (zr * zr + zi * zi < 4.0) do begin
        t := zr * zr - zi * zi + cr;
        zi := 2.0 * zr * zi + ci;
        zr := t;
        it := it + 1
      end;
      if it = 100 then inside := inside + 1
    end;
  sum := 0.0;
  h := 1.0 / 30000;
  for i := 0 to 29999 do begin
    x := (i + 0.5) * h;
    sum := sum + 4.0 / (1.0 + x * x)
  end;
  y := sum * h;
  writeln(inside div 10, ' ', y:6:3)
end.
