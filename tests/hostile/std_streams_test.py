#!/usr/bin/env python3
"""Standard error (the console) and standard output (the run-time error line)
closed, full (/dev/full) or broken (a pipe whose reader has gone; SIGPIPE is
at its default, as a shell leaves it), for a run that succeeds, one that ends
with the run-time error line and one that ends with a report. Each ends by
itself with a defined code: success where nothing failed; where the console
cannot be written, the run-time error line for that write's failure (101 for
a full device, 160 for a broken pipe); where only the run-time error line
cannot be written, the code of the failure it would have shown. Never a
signal, never 0 for a failure.

Then runs started with standard input, output and error closed: they work,
and no file the run opens takes the number of a standard stream."""
import os
import subprocess
import time

import hostile as h

PROGRAM = b"* one\r\n@ 01,02 SAY \"two\"\r\n"
TRANSLATED = b"{* one}\r\nAT( 3,  2, 'two');\r\n"

# label | arguments | setup of the case directory | exit code when both
# streams work
RUNS = [
    ("complete run", [b"IN.PRG"], lambda: h.write("IN.PRG", PROGRAM), 0),
    ("missing input", [b"NOSUCH.PRG"], lambda: None, 2),
    ("missing table", [b"IN.PRG"], lambda: h.write("IN.PRG", b"USE NOSUCH\r\n"), 2),
]


def closed(*fds):
    return lambda: [os.close(fd) for fd in fds]


def broken_pipe():
    r, w = os.pipe()
    os.close(r)
    return w


def dev_full():
    return os.open("/dev/full", os.O_WRONLY)


# stream | form | how the child gets it | exit code for each run of RUNS. A
# full or broken console fails at its first write, the banner, before any
# file is opened.
STREAMS = [
    ("stderr", "closed", lambda: dict(stderr=None, preexec_fn=closed(2)), [0, 2, 2]),
    ("stderr", "full", lambda: dict(stderr=dev_full()), [101, 101, 101]),
    ("stderr", "broken", lambda: dict(stderr=broken_pipe()), [160, 160, 160]),
    ("stdout", "closed", lambda: dict(stdout=None, preexec_fn=closed(1)), [0, 2, 2]),
    ("stdout", "full", lambda: dict(stdout=dev_full()), [0, 2, 2]),
    ("stdout", "broken", lambda: dict(stdout=broken_pipe()), [0, 2, 2]),
    ("both", "broken", lambda: dict(stdout=broken_pipe(), stderr=broken_pipe()), [160, 160, 160]),
    ("both", "closed", lambda: dict(stdout=None, stderr=None, preexec_fn=closed(1, 2)), [0, 2, 2]),
]

for stream, form, redirect, codes in STREAMS:
    for (run_label, args, setup, _), want in zip(RUNS, codes):
        label = f"{run_label}, {stream} {form}"
        h.case_dir(label)
        setup()
        before = sorted(os.listdir("."))
        kw = redirect()
        result = h.run(args, **kw)
        for fd in (kw.get("stdout"), kw.get("stderr")):
            if isinstance(fd, int):
                os.close(fd)
        h.not_a_crash(result, label)
        h.check(result.rc == want, f"{label}: exit {result.rc}, want {want}")
        if stream == "stderr":  # standard output is captured
            line_due = want in (101, 160) or run_label == "missing input"
            h.check(result.out.startswith(b"Runtime error %03d at " % want) if line_due
                    else result.out == b"", f"{label}: standard output {result.out!r}")
        created = set(os.listdir(".")) - set(before)
        expected = {"IN.PAS"} if run_label != "missing input" and want not in (101, 160) else set()
        h.check(created == expected, f"{label}: files created {created}, want {expected}")
        if run_label == "complete run" and want == 0:
            with open("IN.PAS", "rb") as f:
                h.check(f.read() == h.header_block(b"IN.PAS") + TRANSLATED, f"{label}: output")

# A console whose reader takes one byte and goes, as `2> >(head -c1)`: the
# later writes meet the broken pipe (160), or all of them reached the pipe
# before its reader went (the run's own code).
for run_label, args, setup, rc_ok in RUNS:
    label = f"{run_label}, stderr read once"
    h.case_dir(label)
    setup()
    r, w = os.pipe()
    p = subprocess.Popen([h.KESTREL.encode()] + args, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=w, env=h.environment())
    os.close(w)
    os.read(r, 1)
    os.close(r)
    out, _ = p.communicate(timeout=h.HANG_GUARD_S)
    h.check(p.returncode in (rc_ok, 160), f"{label}: exit {p.returncode}, want {rc_ok} or 160")

# All three standard streams closed at start: the run still works.
label = "stdin, stdout and stderr closed"
h.case_dir(label)
h.write("IN.PRG", PROGRAM)
result = h.run([b"IN.PRG"], stdin=None, stdout=None, stderr=None, preexec_fn=closed(0, 1, 2))
h.check(result.rc == 0, f"{label}: exit {result.rc}")
with open("IN.PAS", "rb") as f:
    h.check(f.read() == h.header_block(b"IN.PAS") + TRANSLATED, f"{label}: output")


# The same, watched from outside while the run waits on a FIFO input: the
# input and the output have descriptors above 2, and 0 to 2 are /dev/null.
# Waiting here only paces the look; it decides nothing.
def wait_for(condition, p):
    while not condition():
        if p.poll() is not None:
            return False
        time.sleep(0.01)
    return True


label = "no opened file takes a standard stream's place"
cwd = h.case_dir(label)
os.mkfifo("IN.PRG")
if not os.path.isdir("/proc/self/fd"):
    print(f"{label}: not checked, /proc is missing")
else:
    p = subprocess.Popen([h.KESTREL, "IN.PRG", "OUT.PAS"], env=h.environment(),
                         preexec_fn=closed(0, 1, 2))

    def writer_open():
        try:
            return os.open("IN.PRG", os.O_WRONLY | os.O_NONBLOCK)
        except OSError:  # ENXIO until the run opens the FIFO
            return None

    fifo = None
    while fifo is None and p.poll() is None:
        fifo = writer_open()
        if fifo is None:
            time.sleep(0.01)
    if h.check(fifo is not None and wait_for(lambda: os.path.exists("OUT.PAS"), p),
               f"{label}: the run never opened its files (exit {p.poll()})"):
        os.set_blocking(fifo, True)
        os.write(fifo, b"* one\r\n")
        links = {}
        for fd in os.listdir(f"/proc/{p.pid}/fd"):
            try:
                links[int(fd)] = os.readlink(f"/proc/{p.pid}/fd/{fd}")
            except OSError:
                pass
        for fd in (0, 1, 2):
            h.check(links.get(fd) == "/dev/null", f"{label}: descriptor {fd} is {links.get(fd)}")
        for name in ("IN.PRG", "OUT.PAS"):
            fds = [fd for fd, target in links.items() if target == os.path.join(cwd, name)]
            h.check(len(fds) == 1 and fds[0] > 2, f"{label}: {name} has descriptors {fds}")
        os.write(fifo, b"@ 01,02 SAY \"two\"\r\n")
        os.close(fifo)
    p.wait(timeout=h.HANG_GUARD_S)
    h.check(p.returncode == 0, f"{label}: exit {p.returncode}")
    if os.path.exists("OUT.PAS"):
        with open("OUT.PAS", "rb") as f:
            h.check(f.read() == h.header_block(b"OUT.PAS") + TRANSLATED, f"{label}: output")

h.finish()
