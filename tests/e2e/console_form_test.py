#!/usr/bin/env python3
"""Which form the console takes: the screen form (cursor moves, colours) only
when standard error is a terminal and TERM names one that takes them; the
log form, with no escape byte at all, everywhere else: a pipe, a file, a
terminal with TERM unset, empty or "dumb". Each run meets a missing table,
so the screen form draws its report window. The terminal is a pseudo
terminal in raw mode, so what arrives is what kestrel wrote."""
import os
import pty
import select
import subprocess
import sys
import tempfile
import time
import tty

KESTREL = os.path.realpath(sys.argv[1])
TIME_LIMIT_S = 60

failed = False


def run(term, on_terminal, work):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}
    if term is not None:
        env["TERM"] = term
    if not on_terminal:
        return subprocess.run([KESTREL, "P"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=TIME_LIMIT_S).stderr
    master, slave = pty.openpty()
    tty.setraw(slave)
    try:
        p = subprocess.Popen([KESTREL, "P"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=slave)
        os.close(slave)
        out = b""
        deadline = time.monotonic() + TIME_LIMIT_S
        while True:  # until kestrel's end closes the last writer
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([master], [], [], left)[0]:
                p.kill()  # a hung run ends here, within the test's limit
                p.wait()
                return b"(no end within the time limit) " + out
            try:
                chunk = os.read(master, 65536)
            except OSError:  # EIO: no writer is left
                break
            if not chunk:
                break
            out += chunk
        p.wait(timeout=TIME_LIMIT_S)
        return out
    finally:
        os.close(master)


with tempfile.TemporaryDirectory(prefix="kestrel-console.") as work:
    with open(os.path.join(work, "P.PRG"), "wb") as f:
        f.write(b"USE NOPE\r\n")
    # TERM | on a terminal | screen form expected
    for term, on_terminal, screen in [
        (None, True, False), ("", True, False), ("dumb", True, False),
        ("xterm", True, True), ("vt100", True, True), ("linux", True, True),
        ("xterm", False, False), ("dumb", False, False), (None, False, False),
    ]:
        out = run(term, on_terminal, work)
        label = f"TERM={term!r} {'on a terminal' if on_terminal else 'on a pipe'}"
        has_escape = b"\x1b" in out
        if has_escape != screen or b"Failure to open" not in out:
            failed = True
            print(f"FAIL: {label}: {'screen' if screen else 'log'} form expected, got {out[-300:]!r}",
                  file=sys.stderr)
        elif not screen and b"\r" in out:
            failed = True
            print(f"FAIL: {label}: the log form ends lines with LF alone, got {out[-200:]!r}",
                  file=sys.stderr)
sys.exit(1 if failed else 0)
