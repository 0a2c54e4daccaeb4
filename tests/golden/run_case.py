#!/usr/bin/env python3
"""Run one golden case through the real compiler and compare every output.

A case is a directory:
  args              command-line arguments, one per line (optional)
  stdin             bytes fed to standard input (optional; else empty)
  expected/stdout   the exact console output
  expected/status   the exit status
  expected/<file>   every other file the run must leave in its directory
  expected/.absent  names of files the run must not create (optional)
Every other file of the case is copied into a fresh working directory,
which is the current directory of the run.  The date of the listing
header is masked as <DATE> before comparing.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

DATE = re.compile(rb"\d{4} [A-Z][a-z]{2}[ 0-9]{3}[ 0-9]{3}:[0-9]{2}(?= {13}BRIXOLT Universal Compiler)")


def mask(data):
    return DATE.sub(b"<DATE>", data)


def show_diff(name, want, got):
    w = want.decode("latin-1").splitlines(keepends=True)
    g = got.decode("latin-1").splitlines(keepends=True)
    sys.stdout.writelines(difflib.unified_diff(w, g, "expected/" + name, "actual/" + name))
    sys.stdout.write("\n")


def main():
    case, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    exp_dir = os.path.join(case, "expected")
    args = []
    if os.path.exists(os.path.join(case, "args")):
        with open(os.path.join(case, "args"), encoding="latin-1") as f:
            args = [line.rstrip("\n") for line in f if line.rstrip("\n") != ""]
    stdin = b""
    if os.path.exists(os.path.join(case, "stdin")):
        with open(os.path.join(case, "stdin"), "rb") as f:
            stdin = f.read()
    work = tempfile.mkdtemp(prefix="golden-")
    try:
        for entry in os.listdir(case):
            if entry in ("args", "stdin", "expected", "NOTES"):
                continue
            src = os.path.join(case, entry)
            if os.path.isdir(src):
                shutil.copytree(src, os.path.join(work, entry))
            else:
                shutil.copy(src, os.path.join(work, entry))
        proc = subprocess.run([exe] + args, cwd=work, input=stdin,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        ok = True
        if proc.stderr:
            print("unexpected standard error output:")
            print(proc.stderr.decode("latin-1"))
            ok = False
        want_status = int(open(os.path.join(exp_dir, "status")).read().strip())
        if proc.returncode != want_status:
            print(f"exit status {proc.returncode}, expected {want_status}")
            ok = False
        for root, _dirs, files in os.walk(exp_dir):
            for name in sorted(files):
                full = os.path.join(root, name)
                rel = os.path.relpath(full, exp_dir)
                if rel in ("status", ".absent"):
                    continue
                want = open(full, "rb").read()
                if rel == "stdout":
                    got = proc.stdout
                else:
                    path = os.path.join(work, rel)
                    if not os.path.exists(path):
                        print(f"missing output file {rel}")
                        ok = False
                        continue
                    got = open(path, "rb").read()
                if mask(got) != mask(want):
                    print(f"{rel} differs:")
                    show_diff(rel, mask(want), mask(got))
                    ok = False
        absent = os.path.join(exp_dir, ".absent")
        if os.path.exists(absent):
            for name in open(absent).read().split():
                if os.path.exists(os.path.join(work, name)):
                    print(f"file {name} should not have been created")
                    ok = False
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
