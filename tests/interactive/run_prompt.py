#!/usr/bin/env python3
"""A program that writes a question and then reads its answer must show the
question before it waits: run it on pipes and answer only what was asked.

  run_prompt.py BRIXRUN PROGRAM.pas SCRATCH_DIR
"""
import os
import select
import shutil
import subprocess
import sys


def main():
    exe, source, scratch = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    os.makedirs(scratch, exist_ok=True)
    shutil.copy(source, os.path.join(scratch, "prompt.pas"))
    proc = subprocess.Popen([exe, "prompt.pas"], cwd=scratch, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seen = b""

    def await_text(want):
        nonlocal seen
        while want not in seen:
            ready, _, _ = select.select([proc.stdout], [], [], 10)
            if not ready:
                return False
            chunk = os.read(proc.stdout.fileno(), 4096)
            if not chunk:
                return False
            seen += chunk
        return True

    for question, answer in ((b"first? ", b"12\n"), (b"second? ", b"30\n")):
        if not await_text(question):
            proc.kill()
            print("never asked %r before waiting; output so far %r" % (question, seen))
            return 1
        proc.stdin.write(answer)
        proc.stdin.flush()
    proc.stdin.close()
    seen += proc.stdout.read()
    err = proc.stderr.read()
    proc.wait(timeout=10)
    want = b"first? second? sum 42\n"
    if seen != want or proc.returncode != 0 or err:
        print("output %r, status %d, stderr %r; want %r" % (seen, proc.returncode, err, want))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
