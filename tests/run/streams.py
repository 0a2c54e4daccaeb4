#!/usr/bin/env python3
"""brixrun with standard streams a golden run cannot set up: a pipe whose
reader went away, closed descriptors, a full device, a terminal, Ctrl-C;
and a brixrun without its compiler.

Usage: streams.py BRIXRUN

Each case compiles a small program (with the brixolt beside brixrun, in a
scratch directory), runs it under its own conditions and checks the exit status,
the first line of standard error, and what the program wrote.
"""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROGRAMS = {
    # 30000 lines: far more than a pipe holds, so the writer must wait.
    "many": """program many(output);
var i: integer;
begin
  for i := 1 to 30000 do writeln('line ', i:1)
end.
""",
    "hello": """program hello(output);
begin
  writeln('hello')
end.
""",
    "divide": """program divide(output);
var i: integer;
begin
  writeln('before');
  i := 0;
  writeln(10 div i)
end.
""",
    # A file written, closed and read again while INPUT is read too.
    "fileandinput": """program fileandinput(input, output, data);
var data: text; c: char; n: integer;
begin
  rewrite(data);
  writeln(data, 'secret');
  close(data);
  reset(data);
  n := 0;
  while not eof do begin readln; n := n + 1 end;
  writeln(n:1, ' lines of input');
  read(data, c);
  writeln('data starts with ', c)
end.
""",
    # Console output that must wait until INPUT is read.
    "logthenread": """program logthenread(input, output, log);
var log: text;
begin
  rewrite(log);
  writeln(log, 'kept');
  writeln('console');
  readln;
  writeln('not reached')
end.
""",
    "ask": """program ask(input, output);
var n: integer;
begin
  write('Number: ');
  readln(n);
  writeln('twice ', 2 * n:1)
end.
""",
    "forever": """program forever(output);
var i: integer;
begin
  writeln('started');
  i := 0;
  while true do i := (i + 1) mod 7
end.
""",
    "waitinput": """program waitinput(input, output);
var c: char;
begin
  writeln('reading');
  read(c);
  writeln('not reached')
end.
""",
    # A line without end, from a device that never runs dry.
    "endless": """(*$s-*)
program endless(output);
var f: text;
begin
  writeln('reading');
  reset(f, '/dev/zero');
  readln(f);
  writeln('not reached')
end.
""",
    # Waits that Ctrl-C must end, not just cut short.
    "delaying": """program delaying(output);
begin
  writeln('delaying');
  delay(30000);
  writeln('not reached')
end.
""",
    "pausing": """program pausing(output);
begin
  writeln('pausing');
  pause(30.0);
  writeln('not reached')
end.
""",
}

ERR101 = b"Run-time error 101: Disk write error (standard output)"


def first_line(data):
    return data.split(b"\n", 1)[0]


class Checker:
    def __init__(self, exe, work):
        self.exe, self.work, self.failures = exe, work, []

    def check(self, case, what, got, want):
        if got != want:
            self.failures.append(f"{case}: {what} is {got!r}, expected {want!r}")

    def shell(self, redirect, args, stdin=b""):
        """Runs brixrun with a shell redirection (e.g. '>&-') applied."""
        cmd = ["sh", "-c", 'exec "$0" "$@" ' + redirect, self.exe] + args
        return subprocess.run(cmd, cwd=self.work, input=stdin, capture_output=True, timeout=20)


def compile_all(exe, work):
    for name, text in PROGRAMS.items():
        with open(os.path.join(work, name + ".pas"), "w") as f:
            f.write(text)
        compiler = os.path.join(os.path.dirname(exe), "brixolt")
        subprocess.run([compiler, name + ".pas"], cwd=work, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=20)
        if not os.path.exists(os.path.join(work, name + ".TIC")):
            raise SystemExit(f"{name}.pas did not compile")


def closed_pipe(c):
    p = subprocess.Popen([c.exe, "many.TIC"], cwd=c.work, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    line = p.stdout.readline()
    p.stdout.close()
    err = p.stderr.read()
    status = p.wait(timeout=20)
    c.check("closed pipe", "first line", line, b"line 1\n")
    c.check("closed pipe", "status", status, 101)
    c.check("closed pipe", "error", first_line(err), ERR101)


def closed_stdout(c):
    r = c.shell(">&-", ["hello.TIC"])
    c.check("stdout closed", "status", r.returncode, 101)
    c.check("stdout closed", "error", first_line(r.stderr), ERR101)
    # The log file must not take the place of standard output.
    r = c.shell(">&-", ["logthenread.TIC"], b"x\n")
    c.check("stdout closed, a file open", "status", r.returncode, 101)
    c.check("stdout closed, a file open", "error", first_line(r.stderr), ERR101)
    with open(os.path.join(c.work, "log"), "rb") as f:
        c.check("stdout closed, a file open", "log", f.read(), b"kept\n")


def closed_stderr(c):
    r = c.shell("2>&-", ["divide.TIC"])
    c.check("stderr closed, run-time error", "status", r.returncode, 200)
    c.check("stderr closed, run-time error", "stdout", r.stdout, b"before\n")
    r = c.shell("2>&-", ["nothere.TIC"])
    c.check("stderr closed, no code file", "status", r.returncode, 2)
    r = c.shell("2>&-", ["-z", "hello.TIC"])
    c.check("stderr closed, bad option", "status", r.returncode, 2)
    r = c.shell(">&- 2>&-", ["hello.TIC"])
    c.check("stdout and stderr closed", "status", r.returncode, 101)


def closed_stdin(c):
    # A closed standard input reads as empty, and the data file read
    # meanwhile is not mistaken for it.
    r = c.shell("<&-", ["fileandinput.TIC"])
    c.check("stdin closed", "status", r.returncode, 0)
    c.check("stdin closed", "stdout", r.stdout, b"0 lines of input\ndata starts with s\n")
    c.check("stdin closed", "stderr", r.stderr, b"")


def full_device(c):
    r = c.shell(">/dev/full", ["--help"])
    c.check("--help to a full device", "status", r.returncode, 101)
    c.check("--help to a full device", "error", first_line(r.stderr),
            b"brixrun: Disk write error (standard output)")
    r = c.shell(">/dev/full", ["many.TIC"])
    c.check("output to a full device", "status", r.returncode, 101)
    c.check("output to a full device", "error", first_line(r.stderr), ERR101)


def read_until(fd, want, limit):
    """Reads from fd until `want` has arrived or `limit` seconds passed."""
    got = b""
    end = time.time() + limit
    while want not in got and time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                data = os.read(fd, 4096)
            except OSError:
                break
            if not data:
                break
            got += data
    return got


def terminal(c):
    # The prompt is on the screen while the read waits for its answer.
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(c.work)
        os.execv(c.exe, [c.exe, "ask.TIC"])
    shown = read_until(fd, b"Number: ", 5)
    c.check("terminal", "prompt before the answer", shown.endswith(b"Number: "), True)
    os.write(fd, b"21\n")
    rest = read_until(fd, b"twice 42", 5)
    _, st = os.waitpid(pid, 0)
    os.close(fd)
    c.check("terminal", "answer", b"twice 42\r\n" in rest, True)
    c.check("terminal", "status", os.waitstatus_to_exitcode(st), 0)


def interrupt(c):
    # In a loop, while a read waits for input that never comes, in a read
    # of a line that never ends, and in a DELAY and a PAUSE.  The output written before reaches its pipe only at
    # the end (or before the read or the wait), so the signal comes after a
    # pause.
    for prog, before in (("forever.TIC", b"started\n"), ("waitinput.TIC", b"reading\n"),
                         ("endless.TIC", b"reading\n"), ("delaying.TIC", b"delaying\n"),
                         ("pausing.TIC", b"pausing\n")):
        p = subprocess.Popen([c.exe, prog], cwd=c.work, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(0.5)
        p.send_signal(signal.SIGINT)
        # Standard input stays open: the read must end by the signal alone.
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        out, err = p.stdout.read(), p.stderr.read()
        for f in (p.stdin, p.stdout, p.stderr):
            f.close()
        c.check("Ctrl-C in " + prog, "output", out, before)
        c.check("Ctrl-C in " + prog, "status", p.returncode, 48)
        c.check("Ctrl-C in " + prog, "error", first_line(err), b"Run-time error 48: Program aborted")


def no_compiler(c):
    # A brixrun with no brixolt beside it names what it could not start.
    alone = tempfile.mkdtemp(prefix="alone-")
    try:
        exe = os.path.join(alone, "brixrun")
        shutil.copy(c.exe, exe)
        r = subprocess.run([exe, "hello.pas"], cwd=c.work, capture_output=True, timeout=20)
        c.check("no compiler", "status", r.returncode, 127)
        c.check("no compiler", "error", first_line(r.stderr),
                b"brixrun: cannot start the compiler " + os.path.join(alone, "brixolt").encode() +
                b": No such file or directory")
    finally:
        shutil.rmtree(alone, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print("usage: streams.py BRIXRUN")
        return 2
    exe = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="streams-")
    try:
        compile_all(exe, work)
        c = Checker(exe, work)
        for case in (closed_pipe, closed_stdout, closed_stderr, closed_stdin, full_device,
                     terminal, interrupt, no_compiler):
            case(c)
        for f in c.failures:
            print(f)
        return 1 if c.failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
