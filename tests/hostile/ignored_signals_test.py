#!/usr/bin/env python3
"""A signal that was ignored when kestrel started stays ignored: under nohup
a SIGHUP, and in a script's background job (which a shell starts with
SIGINT and SIGQUIT ignored) a SIGINT or SIGQUIT, leave the run going to a
complete output and exit 0. The signals not ignored still end it as
always (SIGTERM with 143; SIGHUP with 129 where it was not ignored).

Each run reads a FIFO: the signal is sent once the run has written the
output's first line and waits for more input, then the rest of the input
is written. The dispositions kestrel starts with are set here, whatever
the runner itself inherited (a runner started in the background has
SIGINT and SIGQUIT ignored)."""
import os
import shutil
import signal
import subprocess

import hostile as h

if not os.path.isdir("/proc/self"):
    h.skip("/proc is missing: the run cannot be seen waiting")

FIRST = b"* first\r\n"
REST = b"".join(b'? "Line %05d"\r\n' % i for i in range(20_000))


def expected_output():
    rest = REST.replace(b'"', b"'")
    return h.header_block(b"OUT.PAS") + b"{* first}\r\n" + rest


def blocked(pid):
    """The run sleeps in a system call (reading the FIFO)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "S"
    except OSError:
        return False


def feed_until_waiting(pid):
    """Opens the FIFO once the run reads it, writes the first line and waits
    until the run has made its output and waits for more."""
    fd = h.fifo_writer("IN.PRG")
    if fd is None:
        return None
    os.write(fd, FIRST)
    h.poll(lambda: blocked(pid) and os.path.exists("OUT.PAS"))
    return fd


def finish_input(fd):
    os.write(fd, REST)
    os.close(fd)


def output():
    try:
        with open("OUT.PAS", "rb") as f:
            return f.read()
    except OSError:
        return None


# label | command (the shell form writes kestrel's pid and exit code) |
# dispositions kestrel's parent starts with | signal | exit code
k = h.KESTREL
SCRIPT = f"'{k}' IN.PRG OUT.PAS 2>console & echo $! > pid; wait $!; echo $? > rc"
CASES = [
    ("nohup, SIGHUP", ["nohup", k, "IN.PRG", "OUT.PAS"], (), signal.SIGHUP, 0),
    ("script job, SIGINT", ["sh", "-c", SCRIPT], (), signal.SIGINT, 0),
    ("script job, SIGQUIT", ["sh", "-c", SCRIPT], (), signal.SIGQUIT, 0),
    ("script job, SIGTERM", ["sh", "-c", SCRIPT], (), signal.SIGTERM, 143),
    ("SIGHUP not ignored", [k, "IN.PRG", "OUT.PAS"], (), signal.SIGHUP, 129),
    ("SIGINT not ignored", [k, "IN.PRG", "OUT.PAS"], (), signal.SIGINT, 255),
    ("SIGINT ignored by the parent", [k, "IN.PRG", "OUT.PAS"], (signal.SIGINT,),
     signal.SIGINT, 0),
]
if shutil.which("nohup") is None:
    CASES = [c for c in CASES if c[1][0] != "nohup"]
    print("nohup: not checked, it is not installed")

for label, command, ignored, sig, want in CASES:
    h.case_dir(label)
    os.mkfifo("IN.PRG")
    p = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, env=h.environment(),
                         preexec_fn=h.default_signals(ignored))
    shell = command[0] == "sh"
    if shell:
        if not h.check(h.poll(lambda: os.path.exists("pid") and open("pid").read().endswith("\n")),
                       f"{label}: the script did not start kestrel"):
            p.kill()
            continue
        pid = int(open("pid").read())
    else:
        pid = p.pid
    fd = feed_until_waiting(pid)
    if not h.check(fd is not None, f"{label}: the run did not open its FIFO input"):
        p.kill()
        p.communicate()
        continue
    os.kill(pid, sig)
    # An ignored signal changes nothing: the run goes on with the rest. One
    # that ends the run ends it while it waits.
    try:
        finish_input(fd)
    except BrokenPipeError:
        os.close(fd)
    _, err = p.communicate(timeout=h.HANG_GUARD_S)
    if shell:
        h.check(h.poll(lambda: os.path.exists("rc") and open("rc").read().endswith("\n")),
                f"{label}: the script did not end")
        rc = int(open("rc").read())
        with open("console", "rb") as f:
            err = f.read()
    else:
        rc = p.returncode
    h.check(rc == want, f"{label}: exit {rc}, want {want}; console ends {err[-60:]!r}")
    if want == 0:
        h.check(output() == expected_output(), f"{label}: the output is not complete")
        h.check(err.endswith(b"20001 lines processed.\n"), f"{label}: console ends {err[-60:]!r}")

# A large input, still being translated when the hangup comes: the run
# leaves an ignored SIGHUP ignored the whole way through.
h.case_dir("nohup, large input")
if shutil.which("nohup") is not None:
    big = b"* a\r\n" * 3_000_000
    h.write("BIG.PRG", big)
    p = subprocess.Popen(["nohup", k, "BIG.PRG"], stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         env=h.environment(), preexec_fn=h.default_signals())
    h.poll(lambda: os.path.exists("BIG.PAS"))
    p.send_signal(signal.SIGHUP)
    _, err = p.communicate(timeout=h.HANG_GUARD_S)
    h.check(p.returncode == 0, f"nohup, large input: exit {p.returncode}, console {err[-60:]!r}")
    with open("BIG.PAS", "rb") as f:
        h.check(f.read() == h.header_block(b"BIG.PAS") + b"{* a}\r\n" * 3_000_000,
                "nohup, large input: the output is not complete")

h.finish()
