#!/usr/bin/env python3
"""SIGINT at random points of a run on a large input, 20 times. Each time
the run ends with exit code 255 and "^C" as the console's last line, after
the count of the line it stopped on; the output file holds the header block
and then whole CR LF lines only, each the translation of the input line of
its place, as many as the count shown or one fewer (the line being
translated when the run stopped gives no output line).

The signal is sent once the console shows the names, so the run's own
handling is in place and the output file exists; the delays are drawn from the time one whole run takes
here. A run that had finished before its signal arrived must have finished
completely (exit 0, the whole output).

Then SIGINT while the run is blocked in the system: opening a FIFO input
that has no writer yet, creating a FIFO output that has no reader, and
reading a FIFO input that has no more to give, writing a FIFO output whose
reader takes nothing, or takes some bytes and stalls. Each ends like any
Ctrl-C, at once: exit 255, "^C", no run-time error line."""
import os
import random
import re
import signal
import subprocess
import time

import hostile as h

RUNS = 20
LINES = 3_000_000

h.case_dir("interrupt")
lines = [b'? "Line %07d"' % i for i in range(LINES)]
h.write("BIG.PRG", b"".join(l + b"\r\n" for l in lines))
FULL = h.header_block(b"BIG.PAS") + b"".join(l.replace(b'"', b"'") + b"\r\n" for l in lines)
del lines


def start_with(args):
    """Starts a run and returns once the console shows the names."""
    return h.start_until(args, b".PAS\n\n")


began = time.monotonic()
p, seen = start_with(["BIG.PRG"])
out, err = p.communicate(timeout=h.HANG_GUARD_S)
whole_run = time.monotonic() - began
h.check(p.returncode == 0, f"uninterrupted run: exit {p.returncode}")

rng = random.Random(os.environ.get("KESTREL_HOSTILE_SEED"))
interrupted = 0
for i in range(RUNS):
    delay = rng.uniform(0, 0.8 * whole_run)
    if os.path.exists("BIG.PAS"):
        os.remove("BIG.PAS")
    p, seen = start_with(["BIG.PRG"])
    time.sleep(delay)
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=h.HANG_GUARD_S)
    console = seen + err
    label = f"SIGINT after {delay * 1000:.1f} ms"
    # The names are on the console, so the output file has been created.
    if not h.check(os.path.exists("BIG.PAS"), f"{label}: no output file, exit {p.returncode}"):
        continue
    with open("BIG.PAS", "rb") as f:
        got = f.read()
    if p.returncode == 0:
        h.check(got == FULL and console.endswith(b"%d lines processed.\n" % LINES),
                f"{label}: the run ended with 0 before its signal, but not complete")
        continue
    interrupted += 1
    h.check(p.returncode == 255, f"{label}: exit {p.returncode}, want 255")
    h.check(out == b"", f"{label}: standard output {out!r}")
    m = re.search(rb"\n *(\d+)\n\^C\n\Z", console)
    if not h.check(m is not None, f"{label}: console ends {console[-40:]!r}"):
        continue
    shown = int(m.group(1))
    header = len(h.header_block(b"BIG.PAS"))
    whole = FULL.startswith(got) and len(got) >= header and FULL[len(got) - 2:len(got)] == b"\r\n"
    h.check(whole, f"{label}: the output is not the header and whole translated lines")
    written = got.count(b"\r\n") - 16
    h.check(written in (shown - 1, shown), f"{label}: {written} lines written, count shown {shown}")

print(f"{interrupted} of {RUNS} runs interrupted; a whole run takes {whole_run * 1000:.0f} ms")


def fifo_writer(path, data):
    """Opens the FIFO for writing once the run opens it for reading."""
    fd = None
    while fd is None:
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            time.sleep(0.01)
    os.set_blocking(fd, True)
    os.write(fd, data)
    return fd


# label | setup of the case directory; the run is IN.PRG OUT.PAS
BLOCKED = [
    ("opening a FIFO input without a writer", lambda: os.mkfifo("IN.PRG")),
    ("creating a FIFO output without a reader",
     lambda: (h.write("IN.PRG", b"* a\r\n"), os.mkfifo("OUT.PAS"))),
]
if os.path.isdir("/proc/self"):
    for label, setup in BLOCKED:
        h.case_dir(label)
        setup()
        p, seen = start_with(["IN.PRG", "OUT.PAS"])
        blocked = h.wait_until_blocked(p)
        p.send_signal(signal.SIGINT)
        out, err = p.communicate(timeout=h.HANG_GUARD_S)
        h.check(blocked, f"{label}: the run was not seen blocked")
        h.check(p.returncode == 255, f"{label}: exit {p.returncode}, want 255, stdout {out!r}")
        h.check((seen + err).endswith(b"\n^C\n") and out == b"",
                f"{label}: console ends {(seen + err)[-40:]!r}, stdout {out!r}")

    label = "reading a FIFO input that waits for more"
    h.case_dir(label)
    os.mkfifo("IN.PRG")
    p, seen = start_with(["IN.PRG", "OUT.PAS"])
    fd = fifo_writer("IN.PRG", b"* a\r\n")
    while not os.path.exists("OUT.PAS") and p.poll() is None:
        time.sleep(0.01)
    blocked = h.wait_until_blocked(p)
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=h.HANG_GUARD_S)
    os.close(fd)
    h.check(blocked, f"{label}: the run was not seen blocked")
    h.check(p.returncode == 255, f"{label}: exit {p.returncode}, want 255, stdout {out!r}")
    h.check((seen + err).endswith(b"\n    1\n^C\n"), f"{label}: console ends {err[-40:]!r}")
    with open("OUT.PAS", "rb") as f:
        h.check(f.read() == h.header_block(b"OUT.PAS") + b"{* a}\r\n", f"{label}: output")

    # The output buffer goes to a FIFO whose reader never reads: the write
    # blocks once the pipe is full, after some of its bytes. One SIGINT ends
    # the run, which does not take the write up again. Where the reader
    # takes some bytes and stalls, the write blocks again after moving them:
    # the signal then cuts it short after part of its bytes.
    def in_write(p):
        try:
            with open(f"/proc/{p.pid}/syscall") as f:
                return f.read().split()[0] == "1"  # write(2) on x86-64
        except (OSError, IndexError):
            return False

    def blocked_in_write(p):
        while p.poll() is None and not in_write(p):
            time.sleep(0.01)
        return in_write(p) and h.wait_until_blocked(p)

    for label, taken in [("writing a FIFO output that takes no more", 0),
                         ("writing a FIFO output whose reader stalls", 4096)]:
        h.case_dir(label)
        h.write("IN.PRG", b"* a\r\n" * 100_000)
        os.mkfifo("OUT.PAS")
        p, seen = start_with(["IN.PRG", "OUT.PAS"])
        reader = os.open("OUT.PAS", os.O_RDONLY | os.O_NONBLOCK)
        blocked = blocked_in_write(p)
        if taken and blocked:
            os.read(reader, taken)
            # The write takes up the room made and waits again.
            while p.poll() is None and h.wait_until_blocked(p) and not in_write(p):
                time.sleep(0.01)
            blocked = blocked_in_write(p)
        p.send_signal(signal.SIGINT)
        try:
            out, err = p.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            p.kill()
            out, err = p.communicate()
            h.check(False, f"{label}: one SIGINT did not end the run")
        os.close(reader)
        if os.uname().machine == "x86_64":
            h.check(blocked, f"{label}: the run was not seen blocked in a write")
        h.check(p.returncode == 255, f"{label}: exit {p.returncode}, want 255, stdout {out!r}")
        h.check((seen + err).endswith(b"\n^C\n") and out == b"",
                f"{label}: console ends {(seen + err)[-40:]!r}, stdout {out!r}")
else:
    print("SIGINT in blocking calls: not checked, /proc is missing")

h.finish()
