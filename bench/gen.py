#!/usr/bin/env python3
"""Writes a large valid Pascal program of about LINES lines to standard
output (or to FILE): many routines with loops, arrays, records, sets, case
statements, real arithmetic and writeln.

    bench/gen.py LINES [FILE]

Every routine body stays well under the 16-bit code-size limit, and each
uses only some fifteen code labels in 600 lines, so that a million lines
stay within the 16-bit label range as well.  The program is accepted by `fpc -Miso` too.
"""
import sys

HEAD = """program bench(output);
const
  n = 20;
type
  point = record
    x, y: real;
    tag: integer;
    on: boolean
  end;
  row = array[1..n] of integer;
  grid = array[1..n] of point;
  letters = set of 'a'..'z';
var
  total: integer;
  sum: real;
  seen: letters;
  gg: grid;
  rr: row;
"""

# One block of straight-line statements (PER lines); K varies the
# constants so that no two blocks are the same text.
def block(k):
    a = k % 17 + 1
    b = k % 13 + 2
    return [
        f"  i := {a};",
        f"  j := i * {b} + {k % 97} - total div {b};",
        f"  r[i] := j - {a};",
        f"  r[j mod n + 1] := r[i] + r[{b % 20 + 1}] * {a};",
        f"  g[i].x := g[i].x * {b}.5 + {a}.25 / (1.0 + g[i].y);",
        f"  g[i].y := (g[i].x - {k % 7}.75) * 0.5e1;",
        f"  g[i].tag := r[i] + {k % 1000};",
        f"  g[i].on := (r[i] > {k % 50}) and not (j < {a});",
        f"  sum := sum + g[i].x * g[i].y - {a}.0e-3;",
        f"  s := s + ['a'..'e', 'q'] - ['b'];",
        f"  g[{b}].on := ('q' in s) or (g[i].tag = {k % 300});",
        f"  total := total + ({a} - j mod {b});",
        f"  with g[{a}] do begin x := x + 1.0; tag := tag - {b} end;",
    ]

PER = len(block(0))


def routine(idx, body_lines):
    out = [
        f"procedure r{idx}(var g: grid; var r: row);",
        "var",
        "  i, j, k: integer;",
        "  s: letters;",
        "  p: point;",
        "begin",
        "  s := [];",
        "  for k := 1 to n do begin",
        "    r[k] := k * 3 - total;",
        "    g[k].x := k / 2.0;",
        "    g[k].y := 1.5;",
        "    g[k].tag := k",
        "  end;",
    ]
    k = 0
    while len(out) + PER + 16 <= body_lines:
        out += block(idx * 31 + k)
        k += 1
    out += [
        "  case total mod 4 of",
        "    0: total := total + 1;",
        "    1: total := total - 1;",
        "    2, 3: total := 0",
        "  end;",
        "  p.x := sum; p.y := 0.0; p.tag := total; p.on := p.x > p.y;",
        "  j := 0;",
        "  while j < 3 do j := j + 1;",
        "  repeat j := j - 1 until j <= 0;",
        "  seen := seen + s;",
        "  if 'q' in seen then total := total + 1 else total := total - 1;",
        f"  writeln('r{idx} ', total: 6, sum: 12: 3, p.tag)",
        "end;",
    ]
    return out


def program(lines, per_routine=600):
    out = HEAD.splitlines()
    tail = 12
    size = len(routine(0, per_routine))
    count = max(1, round((lines - len(out) - tail) / size))
    for i in range(count):
        out += routine(i, per_routine)
    out += [
        "begin",
        "  total := 0;",
        "  sum := 0.0;",
        "  seen := [];",
    ]
    # Call a few routines; calling every one adds nothing to the measure.
    for i in range(0, count, max(1, count // 4)):
        out.append(f"  r{i}(gg, rr);")
    out += ["  writeln(total, sum)", "end."]
    return out


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        sys.exit(2)
    text = "\n".join(program(int(sys.argv[1]))) + "\n"
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
