#!/usr/bin/env python3
"""Differential runs: random programs compiled by brixolt and run on brixrun,
and compiled by fpc -Miso and run natively; their outputs must agree.

    run.py [--first N] [--count K] [--jobs J] [--size S] [--build DIR]
           [--keep DIR] [--no-reduce] [--stats] [--alone | --validate]
    run.py --reduce CASE_DIR [--build DIR]

Each seed's program (gen.py) must compile cleanly on both sides and both
runs must end with status 0, nothing on standard error and the same
standard output.  A mismatch is kept under --keep as seed-N/ (the program,
both outputs, and a reduced program when the reduction succeeds); the run
fails when there was any.  --stats prints what the programs covered.
--alone leaves fpc out: every program must compile cleanly and run to a
normal end on brixrun (the programs are sound, so any run-time error is a
fault); --validate leaves brixrun out, to check the generator on fpc.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen  # noqa: E402

TIMEOUT = 20
ALONE = False   # --alone: no fpc; brixrun's run must merely end cleanly

# What the programs contain, counted over all of them.
FEATURES = [
    ('case', r'\bcase\b'), ('with', r'\bwith\b'), ('for to', r'\bfor\b.*\bto\b'),
    ('for downto', r'\bdownto\b'), ('while', r'\bwhile\b'), ('repeat', r'\brepeat\b'),
    ('goto', r'\bgoto\b'), ('new', r'\bnew\('), ('function', r'^\s*function\b'),
    ('procedure', r'^\s*procedure\b'), ('var parameter', r'[(;] *var \w'),
    ('recursion', r'\bif dp\d+ > 0'), ('variant record', r'\bcase tg\d+'),
    ('set operation', r'\] [-+*] |\bin \['), ('real', r'\breal\b'),
    ('div', r'\bdiv\b'), ('mod', r'\bmod\b'), ('string compare', r"[<>=] '[a-z]{2,}'\)"),
]


def run(cmd, cwd, timeout=TIMEOUT):
    try:
        p = subprocess.run(cmd, cwd=cwd, input=b'', capture_output=True, timeout=timeout)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return 'timeout', b'', b''


def compare(src, d, build, timeout=TIMEOUT, outcome=None):
    """Compiles and runs src on both sides in directory d; returns None when
    they agree, else a short text saying how they differ.  outcome, a list,
    receives both runs' status, output and error output."""
    with open(os.path.join(d, 'p.pas'), 'w') as f:
        f.write(src)
    rc, out, err = run([os.path.join(build, 'brixolt'), 'p.pas', 'p.LST', 'p.TIC'], d)
    if rc != 0:
        return 'brixolt: status %s\n%s' % (rc, out.decode('latin-1'))
    if ALONE:
        brc, bout, berr = run([os.path.join(build, 'brixrun'), 'p.TIC'], d, timeout)
        if (brc, berr) == (0, b''):
            return None
        return 'brixrun: status %s\n%s' % (brc, berr.decode('latin-1')[:400])
    rc, out, _ = run(['fpc', '-Miso', '-v0', '-FE.', 'p.pas'], d)
    # fpc's own limits and faults: it finds an expression too complex, stops
    # with an internal error, or folds a CASE or IF away with a label that
    # a GOTO still names, and the link fails
    for sign in (b'too complex', b'Internal error', b'Error while linking'):
        if rc != 0 and sign in out:
            return 'skipped: fpc cannot compile it (%s)' % sign.decode()
    if rc != 0:
        return 'fpc: status %s\n%s' % (rc, out.decode('latin-1'))
    frc, fout, ferr = run(['./p'], d, timeout)
    if not os.path.exists(os.path.join(build, 'brixrun')):
        # --validate: the program only has to be sound on fpc's side
        return None if (frc, ferr) == (0, b'') else 'fpc run: status %s\n%s' % (
            frc, ferr.decode('latin-1')[:400])
    brc, bout, berr = run([os.path.join(build, 'brixrun'), 'p.TIC'], d, timeout)
    if outcome is not None:
        outcome[:] = [frc, fout, ferr, brc, bout, berr]
    if (frc, fout, ferr) == (brc, bout, berr):
        return None
    return 'fpc run: status %s, %d bytes; brixrun: status %s, %d bytes\n%s' % (
        frc, len(fout), brc, len(bout), berr.decode('latin-1')[:400])


def mismatch_kind(why):
    return why.split(':')[0] if why else None


def reduce(src, d, build, kind):
    """Drops chunks of lines, halving the chunk size, as long as the program
    still compiles on both sides and both runs give exactly what they gave:
    what is dropped had no part in the output, so nothing that the output
    shows can have become undefined."""
    first = []
    compare(src, d, build, outcome=first)
    lines = src.split('\n')
    n = max(1, len(lines) // 2)
    while n >= 1:
        i = 0
        changed = False
        while i < len(lines):
            trial = lines[:i] + lines[i + n:]
            # a dropped line may leave a loop without its count: a run that
            # does not end is no smaller case of the same fault
            now = []
            why = compare('\n'.join(trial), d, build, timeout=3, outcome=now)
            if why and mismatch_kind(why) == kind and now == first:
                lines = trial
                changed = True
            else:
                i += n
        if not changed:
            n //= 2
    return '\n'.join(lines)


def one(args):
    seed, size, build, keep, do_reduce = args
    src = gen.generate(seed, size)
    d = tempfile.mkdtemp(prefix='brixdiff-')
    try:
        why = compare(src, d, build)
        kept = None
        if why and not why.startswith('skipped'):
            kept = os.path.join(keep, 'seed-%d' % seed)
            os.makedirs(kept, exist_ok=True)
            with open(os.path.join(kept, 'prog.pas'), 'w') as f:
                f.write(src)
            with open(os.path.join(kept, 'why'), 'w') as f:
                f.write(why)
            for name in ('p.LST', 'p.TIC'):
                if os.path.exists(os.path.join(d, name)):
                    shutil.copy(os.path.join(d, name), kept)
            if do_reduce and not why.startswith(('brixolt', 'fpc:')):
                small = reduce(src, d, build, mismatch_kind(why))
                with open(os.path.join(kept, 'reduced.pas'), 'w') as f:
                    f.write(small)
        feats = [name for name, rx in FEATURES if re.search(rx, src, re.M)]
        return seed, why, kept, src.count('\n'), feats
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--first', type=int, default=1)
    ap.add_argument('--count', type=int, default=100)
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--size', type=int, default=2)
    ap.add_argument('--build', default=os.path.join(HERE, '..', '..', 'build'))
    ap.add_argument('--keep', default='diff-mismatches')
    ap.add_argument('--no-reduce', action='store_true')
    ap.add_argument('--stats', action='store_true')
    ap.add_argument('--reduce', metavar='CASE',
                    help='reduce CASE/prog.pas (a kept mismatch) into CASE/reduced.pas')
    ap.add_argument('--alone', action='store_true',
                    help='without fpc: each program must compile cleanly and run to a normal end')
    ap.add_argument('--validate', action='store_true',
                    help='compile on both sides and run on fpc only')
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    keep = os.path.abspath(a.keep)
    if a.validate:
        vb = tempfile.mkdtemp(prefix='brixdiff-validate-')
        os.symlink(os.path.join(build, 'brixolt'), os.path.join(vb, 'brixolt'))
        build = vb
    for tool in ('brixolt',) if a.validate else ('brixolt', 'brixrun'):
        if not os.path.exists(os.path.join(build, tool)):
            sys.exit('run.py: %s not built in %s' % (tool, build))
    if a.alone:
        global ALONE
        ALONE = True
    elif not shutil.which('fpc'):
        sys.exit('run.py: fpc is not installed (Debian package fp-compiler)')
    if a.reduce:
        with open(os.path.join(a.reduce, 'prog.pas')) as f:
            src = f.read()
        d = tempfile.mkdtemp(prefix='brixdiff-')
        why = compare(src, d, build)
        if not why:
            sys.exit('run.py: %s/prog.pas shows no mismatch' % a.reduce)
        small = reduce(src, d, build, mismatch_kind(why))
        shutil.rmtree(d, ignore_errors=True)
        with open(os.path.join(a.reduce, 'reduced.pas'), 'w') as f:
            f.write(small)
        print('%d lines reduced to %d' % (src.count('\n'), small.count('\n')))
        return
    work = [(s, a.size, build, keep, not a.no_reduce)
            for s in range(a.first, a.first + a.count)]
    bad = 0
    skipped = 0
    lines = 0
    feats = collections.Counter()
    done = 0
    with ProcessPoolExecutor(max_workers=a.jobs) as pool:
        for seed, why, kept, n, fs in pool.map(one, work, chunksize=4):
            done += 1
            lines += n
            feats.update(fs)
            if why and why.startswith('skipped'):
                skipped += 1
                why = None
            if why:
                bad += 1
                print('seed %d: mismatch, kept in %s\n  %s' % (
                    seed, kept, why.strip().replace('\n', '\n  ')), flush=True)
            if done % 1000 == 0:
                print('%d programs, %d mismatches' % (done, bad), flush=True)
    print('%d programs (%d lines, %.0f a program), %d mismatches, %d that fpc cannot compile' % (
        done, lines, lines / max(1, done), bad, skipped))
    if a.stats:
        for name, _ in FEATURES:
            print('  %-15s in %5.1f%% of the programs' % (name, 100.0 * feats[name] / max(1, done)))
    sys.exit(1 if bad else 0)


if __name__ == '__main__':
    main()
