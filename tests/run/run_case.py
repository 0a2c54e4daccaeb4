#!/usr/bin/env python3
"""Run one golden run through brixrun and compare what the program did.

Usage: run_case.py CASE_DIR BRIXRUN

A case is a directory (see README.md beside this script):
  prog.pas          the program, compiled and run by brixrun
  cmd               instead of prog.pas: the file arguments, one a line
                    (code files, units, NAME=path bindings)
  input             the program's standard input (optional; else empty)
  args              extra brixrun arguments, one a line (optional); those
                    starting with '-' go before the program, the others after
  files/            copied into the scratch directory first (optional)
  expected/stdout   the exact standard output
  expected/status   the exit status, in decimal
  expected/stderr   the exact leading lines of standard error (optional;
                    without it standard error must be empty)
  expected/files/   files the run must leave in the scratch directory
"""
import difflib
import os
import shutil
import subprocess
import sys
import tempfile

TIMEOUT = 10


def read_lines(path):
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    return [line for line in text.split("\n") if line != ""]


def show_diff(name, want, got):
    w = want.decode("latin-1").splitlines(keepends=True)
    g = got.decode("latin-1").splitlines(keepends=True)
    sys.stdout.writelines(difflib.unified_diff(w, g, "expected/" + name, "actual/" + name))
    sys.stdout.write("\n")


def leading_lines(data, count):
    """The first count lines of data, each with its line end."""
    lines = data.split(b"\n")
    head = b"\n".join(lines[:count])
    if count < len(lines):
        head += b"\n"
    return head


def main():
    if len(sys.argv) != 3:
        print("usage: run_case.py CASE_DIR BRIXRUN")
        return 2
    case, exe = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    exp_dir = os.path.join(case, "expected")

    options, extra = [], []
    if os.path.exists(os.path.join(case, "args")):
        for arg in read_lines(os.path.join(case, "args")):
            (options if arg.startswith("-") else extra).append(arg)
    if os.path.exists(os.path.join(case, "cmd")):
        programs = read_lines(os.path.join(case, "cmd"))
    else:
        programs = ["prog.pas"]
    stdin = b""
    if os.path.exists(os.path.join(case, "input")):
        with open(os.path.join(case, "input"), "rb") as f:
            stdin = f.read()

    work = tempfile.mkdtemp(prefix="run-")
    try:
        for entry in os.listdir(case):
            src = os.path.join(case, entry)
            if entry in ("expected", "args", "cmd", "input", "files"):
                continue
            if os.path.isfile(src):
                shutil.copy(src, os.path.join(work, entry))
        if os.path.isdir(os.path.join(case, "files")):
            shutil.copytree(os.path.join(case, "files"), work, dirs_exist_ok=True)

        command = [exe] + options + programs + extra
        try:
            proc = subprocess.run(command, cwd=work, input=stdin, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            print(f"no end after {TIMEOUT} s: {' '.join(command)}")
            return 1

        ok = True
        with open(os.path.join(exp_dir, "status")) as f:
            want_status = int(f.read().strip())
        if proc.returncode != want_status:
            print(f"exit status {proc.returncode}, expected {want_status}")
            ok = False

        with open(os.path.join(exp_dir, "stdout"), "rb") as f:
            want = f.read()
        if proc.stdout != want:
            print("standard output differs:")
            show_diff("stdout", want, proc.stdout)
            ok = False

        stderr_file = os.path.join(exp_dir, "stderr")
        if os.path.exists(stderr_file):
            with open(stderr_file, "rb") as f:
                want = f.read()
            count = want.count(b"\n") + (0 if want.endswith(b"\n") else 1)
            if not want.endswith(b"\n"):
                want += b"\n"
            got = leading_lines(proc.stderr, count)
            if got != want:
                print(f"standard error differs in its first {count} line(s):")
                show_diff("stderr", want, got)
                print("whole standard error:")
                print(proc.stderr.decode("latin-1"))
                ok = False
        elif proc.stderr:
            print("unexpected standard error output:")
            print(proc.stderr.decode("latin-1"))
            ok = False

        files_dir = os.path.join(exp_dir, "files")
        for root, _dirs, names in os.walk(files_dir):
            for name in sorted(names):
                full = os.path.join(root, name)
                rel = os.path.relpath(full, files_dir)
                path = os.path.join(work, rel)
                if not os.path.exists(path):
                    print(f"the run left no file {rel}")
                    ok = False
                    continue
                with open(full, "rb") as f:
                    want = f.read()
                with open(path, "rb") as f:
                    got = f.read()
                if got != want:
                    print(f"file {rel} differs:")
                    show_diff("files/" + rel, want, got)
                    ok = False

        if not ok:
            print("command: " + " ".join(command))
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
