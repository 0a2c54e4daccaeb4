#!/usr/bin/env python3
"""A limit a golden run cannot set up: a program that opens more files
than the host allows must end with run-time error 4, the output written
before it kept.  (Ctrl-C and the standard streams: tests/run/streams.py.)

  file_limit.py BRIXRUN SCRATCH_DIR
"""
import os
import resource
import shutil
import subprocess
import sys

# Ten descriptors at most: after the standard ones (and whatever else the
# host keeps open) only a few temporaries fit.
MANY = """program many(output);
var f: array[1..20] of text; i: integer;
begin
  for i := 1 to 20 do
  begin
    rewrite(f[i]);
    writeln('opened ', i: 1)
  end;
  writeln('all')
end.
"""

WANT_ERR = b"Run-time error 4: Too many open files (temporary file)"


def compile_program(exe, scratch, name, text):
    source = os.path.join(scratch, name + ".pas")
    with open(source, "w") as f:
        f.write(text)
    brixolt = os.path.join(os.path.dirname(exe), "brixolt")
    p = subprocess.run([brixolt, name + ".pas", name + ".LST", name + ".TIC"], cwd=scratch,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if b"NO. ERRORS=0" not in p.stdout:
        return p.stdout.decode(errors="replace")
    return None


def limit_files():
    resource.setrlimit(resource.RLIMIT_NOFILE, (10, 10))


def run_case(exe, scratch, name):
    proc = subprocess.Popen([exe, name + ".TIC"], cwd=scratch, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=limit_files)
    try:
        out, err = proc.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
        return out, b"still running 10 s later: " + err, -1
    return out, err, proc.returncode


def main():
    exe, scratch = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    problem = compile_program(exe, scratch, "many", MANY)
    if problem:
        print("does not compile:\n" + problem)
        return 1
    out, err, status = run_case(exe, scratch, "many")
    first = err.split(b"\n", 1)[0]
    # "opened 1" up to "opened k", for some k below 20, and no "all".
    k = min(max(out.count(b"\n"), 1), 19)
    want_out = b"".join(b"opened %d\n" % i for i in range(1, k + 1))
    if out != want_out or first != WANT_ERR or status != 4:
        print("stdout %r, stderr %r, status %d; want %r, %r, 4" % (out, first, status, want_out, WANT_ERR))
        return 1
    return 0

if __name__ == "__main__":
    sys.exit(main())
