#!/usr/bin/env python3
"""Times CPU-bound Pascal programs on brixrun against the same programs
compiled by fpc -Miso and run as native code.

    bench/machine/run.py [BUILD_DIR]

Each program is compiled by BUILD_DIR/brixolt and run on BUILD_DIR/brixrun
(default build/), and compiled by `fpc -Miso` (no other options).  Times are
the best of three runs; the instruction count comes from one run with -s;
peak memory is the resident set of a brixrun run (from /usr/bin/time).  The two outputs
are compared, except where the programs print reals, whose last digits
differ between the machine's 32-bit reals and fpc's 64-bit ones.

When valgrind is installed, each program also runs once under callgrind on
both sides, and the ratio of the host instructions executed is printed: it
does not change with the load of a shared machine, as the times do.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = ["sieve", "recursion", "loops", "reals", "sets", "strings"]
REAL_OUTPUT = {"reals"}


def timed(cmd, cwd):
    """Best wall time of three runs, and the output."""
    best, out = None, b""
    for _ in range(3):
        start = time.perf_counter()
        p = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             stdin=subprocess.DEVNULL)
        out, err = p.communicate()
        elapsed = time.perf_counter() - start
        if p.returncode != 0:
            sys.exit(f"{' '.join(cmd)}: status {p.returncode}\n{err.decode(errors='replace')}")
        best = elapsed if best is None else min(best, elapsed)
    return best, out


def peak_rss(cmd, cwd):
    """The peak resident set of one run, in KiB, measured by /usr/bin/time
    (a child forked from Python would count Python's own pages)."""
    if not os.path.exists("/usr/bin/time"):
        return 0
    p = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, cwd=cwd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    return int(p.stderr.split()[-1])


def host_instructions(cmd, cwd):
    """Host instructions of one run, counted by callgrind (0 without valgrind)."""
    if not shutil.which("valgrind"):
        return 0
    p = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + cmd, cwd=cwd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    m = re.search(rb"Collected : (\d+)", p.stderr)
    return int(m.group(1)) if m else 0


def geo_worst(values):
    return math.exp(sum(math.log(v) for v in values) / len(values)), max(values)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    brixolt, brixrun = os.path.join(build, "brixolt"), os.path.join(build, "brixrun")
    if not shutil.which("fpc"):
        sys.exit("fpc is needed for the native times")
    work = tempfile.mkdtemp(prefix="brixbench")
    rows, ratios, iratios = [], [], []
    try:
        for name in PROGRAMS:
            src = os.path.join(work, name + ".pas")
            shutil.copy(os.path.join(HERE, name + ".pas"), src)
            c = subprocess.run([brixolt, src], cwd=work, capture_output=True)
            if c.returncode != 0:
                sys.exit(f"{name}: brixolt status {c.returncode}\n{c.stdout.decode(errors='replace')}")
            tic = os.path.join(work, name + ".TIC")
            c = subprocess.run([brixrun, "-s", tic], cwd=work, capture_output=True)
            m = re.search(rb"(\d+) instructions executed", c.stderr)
            steps = int(m.group(1)) if m else 0
            t_vm, out_vm = timed([brixrun, tic], work)
            rss = peak_rss([brixrun, tic], work)
            ndir = os.path.join(work, "fpc_" + name)
            os.mkdir(ndir)
            shutil.copy(src, ndir)
            c = subprocess.run(["fpc", "-Miso", "-v0", name + ".pas"], cwd=ndir, capture_output=True)
            if c.returncode != 0:
                sys.exit(f"{name}: fpc failed\n{c.stdout.decode(errors='replace')}")
            t_nat, out_nat = timed([os.path.join(ndir, name)], ndir)
            same = "-" if name in REAL_OUTPUT else ("same" if out_vm.split() == out_nat.split() else "DIFFERS")
            ratio = t_vm / max(t_nat, 1e-4)
            ratios.append(ratio)
            i_vm = host_instructions([brixrun, tic], work)
            i_nat = host_instructions([os.path.join(ndir, name)], ndir)
            iratio = i_vm / i_nat if i_vm and i_nat else 0.0
            if iratio:
                iratios.append(iratio)
            rows.append((name, t_vm, t_nat, ratio, steps / t_vm / 1e6, rss / 1024.0, iratio, same))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{'program':<10} {'brixrun s':>9} {'fpc s':>7} {'ratio':>6} {'M instr/s':>9} {'peak MiB':>8}"
          f" {'host instr ratio':>16}  output")
    for name, tv, tn, r, mips, mib, ir, same in rows:
        irtext = f"{ir:16.1f}" if ir else f"{'-':>16}"
        print(f"{name:<10} {tv:9.3f} {tn:7.3f} {r:6.1f} {mips:9.0f} {mib:8.1f} {irtext}  {same}")
    geo, worst = geo_worst(ratios)
    print(f"time: geometric mean ratio {geo:.1f}, worst {worst:.1f} (goal: within 10)")
    if len(iratios) == len(rows):
        geo, worst = geo_worst(iratios)
        print(f"host instructions (callgrind): geometric mean ratio {geo:.1f}, worst {worst:.1f}")


if __name__ == "__main__":
    main()
