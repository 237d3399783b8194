#!/usr/bin/env python3
"""Inputs far larger than a line: a single 1 GiB line without a line end,
and 10 million short lines. Both are generated while kestrel reads them,
through a FIFO, so nothing big is stored. Each must finish with exit 0 and
the right output, and the run's peak resident memory must stay under 16 MiB
whatever the input size (not checked under the sanitizers, whose shadow
memory dwarfs it). Peak memory is read by GNU time (package "time"), which
forks from a small process; measured from here, it would include this
interpreter's own pages. Without it that check is skipped."""
import errno
import os
import signal
import subprocess
import threading

import hostile as h

RSS_LIMIT_KIB = 16 * 1024
GNU_TIME = "/usr/bin/time"
CHUNK = 1 << 20
# Each of the two runs ends within this, so the script ends within the
# test's time limit.
RUN_LIMIT_S = 500


def feed(fifo, chunk, times, tail, stop):
    """Writes the input into the FIFO on a thread of its own. The FIFO is
    opened without blocking, so that a kestrel that exits without opening
    it leaves no thread waiting for a reader: the thread gives up once
    `stop` is set. A kestrel that stops reading ends the writes with EPIPE."""
    def writer():
        while True:
            try:
                fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError as e:
                if e.errno != errno.ENXIO or stop.wait(0.01):
                    return
        os.set_blocking(fd, True)
        try:
            with open(fd, "wb") as f:
                for _ in range(times):
                    f.write(chunk)
                f.write(tail)
        except BrokenPipeError:
            pass  # kestrel's exit code tells what happened
    t = threading.Thread(target=writer)
    t.start()
    return t


def run_on_fifo(label, chunk, times, tail=b""):
    h.case_dir(label)
    os.mkfifo("BIG.PRG")
    timed = os.access(GNU_TIME, os.X_OK)
    command = [GNU_TIME, "-o", "rss.txt", "-f", "%M"] if timed else []
    with open("console.log", "wb") as console:
        # A session of its own, so that a hung run is ended with GNU time.
        p = subprocess.Popen(command + [h.KESTREL, "BIG.PRG"], stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=console, env=h.environment(),
                             start_new_session=True)
        stop = threading.Event()
        t = feed("BIG.PRG", chunk, times, tail, stop)
        try:
            p.wait(timeout=RUN_LIMIT_S)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()
            h.fail(f"{label}: no exit within {RUN_LIMIT_S} s")
        stop.set()
        t.join()
    with open("console.log", "rb") as f:
        err = f.read()
    h.check(p.returncode == 0, f"{label}: exit {p.returncode}, console {err[-200:]!r}")
    if not timed:
        print(f"{label}: peak memory not measured: {GNU_TIME} is missing (package time)")
        return err
    with open("rss.txt") as f:
        rss = int(f.read().split()[-1])
    print(f"{label}: peak RSS {rss} KiB")
    if not h.SANITIZED:
        h.check(rss < RSS_LIMIT_KIB, f"{label}: peak RSS {rss} KiB, limit {RSS_LIMIT_KIB} KiB")
    return err


def output_tail_matches(path, skip, unit, count):
    """The file holds `skip` bytes, then `unit` exactly `count` times."""
    size = os.path.getsize(path)
    if size != skip + len(unit) * count:
        return f"size {size}, want {skip + len(unit) * count}"
    block = unit * (CHUNK // len(unit))
    with open(path, "rb") as f:
        f.seek(skip)
        left = len(unit) * count
        while left:
            want = block[:min(left, len(block))]
            if f.read(len(want)) != want:
                return f"a line differs near byte {size - left}"
            left -= len(want)
    return None


HEADER = h.header_block(b"BIG.PAS")

# One line of 1 GiB: no CR, no LF, no Ctrl-Z. It is cut to 255 characters.
err = run_on_fifo("one line of 1 GiB", b"A" * CHUNK, 1024)
h.check(err.endswith(b"\n    1 lines processed.\n"), f"1 GiB line: summary {err[-60:]!r}")
with open("BIG.PAS", "rb") as f:
    out = f.read()
h.check(out == HEADER + b"A" * 255 + b"\r\n",
        f"1 GiB line: output is {len(out)} bytes, want the header and one line of 255")

# Ten million short lines, each translated as it stands.
LINES = 10_000_000
PER_CHUNK = 100_000
err = run_on_fifo("ten million lines", b"X=1\r\n" * PER_CHUNK, LINES // PER_CHUNK)
h.check(err.endswith(b"\n10000000 lines processed.\n"), f"10 M lines: summary {err[-60:]!r}")
with open("BIG.PAS", "rb") as f:
    h.check(f.read(len(HEADER)) == HEADER, "10 M lines: the output does not start with the header")
problem = output_tail_matches("BIG.PAS", len(HEADER), b"X=1\r\n", LINES)
h.check(problem is None, f"10 M lines: output: {problem}")

h.finish()
