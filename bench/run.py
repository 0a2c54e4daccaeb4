#!/usr/bin/env python3
"""Compile speed and peak memory of the compiler on generated programs,
side by side with `fpc -Miso -s` where fpc is installed.

    bench/run.py [--compiler build/brixolt] [--sizes 10000 100000 1000000]
                 [--runs 3] [--no-fpc]

For each size it generates a program (bench/gen.py), compiles it (listing
and code file written to a scratch directory) and prints source lines per
second and peak resident memory.  Then it measures, on a 28,000-line
program, the time ratio against fpc and against `wc -w` on the same file,
and checks the targets: at least 40 times the speed of fpc, within 10
times the time of wc -w, peak memory under 16 MiB at every size.
Exit status 1 when a target is missed.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen  # noqa: E402


def descendants(pid):
    """PID and every process below it."""
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        try:
            for task in os.listdir(f"/proc/{p}/task"):
                with open(f"/proc/{p}/task/{task}/children") as f:
                    todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return out


def hwm_kb(pid):
    """Peak resident memory of one process, once it runs its own image
    (before the exec it still shares this script's memory)."""
    try:
        if os.readlink(f"/proc/{pid}/exe") == os.path.realpath(sys.executable):
            return 0
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def measure(cmd, cwd):
    """Wall time (s) and the largest peak memory (KiB) among the processes
    of one run of CMD; raises on a failed run."""
    peaks = {}
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    # Output is small; read it after the run.
    while p.poll() is None:
        for d in descendants(p.pid):
            kb = hwm_kb(d)
            if kb > peaks.get(d, 0):
                peaks[d] = kb
        time.sleep(0.0005)
    elapsed = time.perf_counter() - t0
    out = p.stdout.read().decode("latin-1")
    if p.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} ended with {p.returncode}:\n{out[-2000:]}")
    return elapsed, max(peaks.values(), default=0)


def best(cmd, cwd, runs):
    times, peak = [], 0
    for _ in range(runs):
        t, kb = measure(cmd, cwd)
        times.append(t)
        peak = max(peak, kb)
    return min(times), peak


def main():
    root = os.path.dirname(HERE)
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--compiler", default=os.path.join(root, "build", "brixolt"))
    ap.add_argument("--sizes", type=int, nargs="+", default=[10000, 100000, 1000000])
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--no-fpc", action="store_true")
    args = ap.parse_args()
    exe = os.path.abspath(args.compiler)
    if not os.path.exists(exe):
        sys.exit(f"no compiler at {exe}; build it first (see README)")
    fpc = None if args.no_fpc else shutil.which("fpc")
    work = tempfile.mkdtemp(prefix="brixolt-bench-")
    ok = True
    try:
        def source(lines):
            path = os.path.join(work, f"p{lines}.pas")
            with open(path, "w") as f:
                f.write("\n".join(gen.program(lines)) + "\n")
            with open(path) as f:
                return path, sum(1 for _ in f)

        def ours(path, runs):
            return best([exe, path, path[:-4] + ".LST", path[:-4] + ".TIC"], work, runs)

        def theirs(path, runs):
            return best([fpc, "-Miso", "-s", "-FE" + work, path], work, runs)

        print(f"compiler: {exe}")
        head = f"{'lines':>9} {'brixolt lines/s':>16} {'peak MiB':>9}"
        if fpc:
            head += f" {'fpc -Miso -s lines/s':>21} {'peak MiB':>9}"
        print(head)
        for size in args.sizes:
            path, n = source(size)
            runs = args.runs if n <= 200000 else 1
            t, kb = ours(path, runs)
            row = f"{n:>9} {n / t:>16,.0f} {kb / 1024:>9.1f}"
            if kb >= 16 * 1024:
                ok = False
                row += "  (peak memory over 16 MiB)"
            if fpc:
                ft, fkb = theirs(path, 1 if n > 200000 else runs)
                row += f" {n / ft:>21,.0f} {fkb / 1024:>9.1f}"
            print(row, flush=True)

        path, n = source(28000)
        t, _ = ours(path, max(args.runs, 5))
        wt, _ = best(["wc", "-w", path], work, max(args.runs, 5))
        print(f"\n{n}-line program: brixolt {t * 1000:.1f} ms, wc -w {wt * 1000:.1f} ms:"
              f" {t / wt:.1f} times wc -w (target at most 10)")
        if t / wt > 10:
            ok = False
        if fpc:
            ft, _ = theirs(path, args.runs)
            print(f"{n}-line program: fpc -Miso -s {ft * 1000:.0f} ms:"
                  f" brixolt is {ft / t:.1f} times as fast (target at least 40)")
            if ft / t < 40:
                ok = False
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("all targets met" if ok else "a target is missed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
