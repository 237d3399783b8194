"""Shared by the hostile-input scripts, which take the kestrel binary as their
one argument. Importing this moves into a fresh directory that is removed at
exit. A failed check is reported and the script goes on, so one run shows
every failure; finish() then exits 1 if any check failed. skip() exits 77,
which ctest reports as skipped.

Runs use the C locale and no terminal unless a case asks otherwise, so the
console is in its log form. Under the sanitizer build (KESTREL_SANITIZED=1)
a sanitizer report aborts the run, which the checks see as a signal.
"""
import atexit
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

KESTREL = os.path.realpath(sys.argv[1])
SANITIZED = os.environ.get("KESTREL_SANITIZED") == "1"
# Guards against a hang only; no check depends on how long a run takes.
HANG_GUARD_S = 900

WORK = os.path.realpath(tempfile.mkdtemp(prefix="kestrel-hostile."))
os.chdir(WORK)
atexit.register(lambda: (os.chdir("/"), shutil.rmtree(WORK, ignore_errors=True)))

_failed = False


def fail(message):
    global _failed
    _failed = True
    print(f"FAIL: {message}", file=sys.stderr, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def skip(message):
    print(f"SKIP: {message}")
    sys.exit(77)


def finish():
    sys.exit(1 if _failed else 0)


def case_dir(label):
    """A fresh subdirectory for one case; returns its path and enters it."""
    path = os.path.join(WORK, re.sub(r"[^A-Za-z0-9]+", "_", label).strip("_") or "case")
    shutil.rmtree(path, ignore_errors=True)
    os.mkdir(path)
    os.chdir(path)
    return path


def environment(utf8=False, term=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANG", "LANGUAGE", "TERM", "COUNTRY") and not k.startswith("LC_")}
    env["LC_ALL"] = "C.UTF-8" if utf8 else "C"
    if term:
        env["TERM"] = term
    env.setdefault("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:abort_on_error=1:print_stacktrace=1")
    return env


class Result:
    def __init__(self, rc, out, err, rusage=None):
        self.rc, self.out, self.err, self.rusage = rc, out, err, rusage

    def describe(self):
        tail = self.err[-300:].decode("latin-1")
        return f"exit {self.rc}, console ends {tail!r}"


END_SIGNALS = (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM)


def default_signals(ignored=()):
    """A preexec_fn that starts kestrel with every end signal at its default
    and those of `ignored` ignored, whatever the runner inherited: one
    started in the background has SIGINT and SIGQUIT ignored, which the run
    then keeps."""
    def setup():
        for s in END_SIGNALS:
            signal.signal(s, signal.SIG_IGN if s in ignored else signal.SIG_DFL)
    return setup


def traced_environment(utf8=False):
    """For a run under strace: LeakSanitizer cannot work under ptrace."""
    env = environment(utf8)
    env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("detect_leaks=1", "detect_leaks=0")
    return env


def run(args, utf8=False, **kw):
    """Runs kestrel with bytes arguments; stdout and stderr are captured."""
    kw.setdefault("stdin", subprocess.DEVNULL)
    kw.setdefault("stdout", subprocess.PIPE)
    kw.setdefault("stderr", subprocess.PIPE)
    kw.setdefault("env", environment(utf8))
    kw.setdefault("preexec_fn", default_signals())
    p = subprocess.run([KESTREL.encode()] + list(args), timeout=HANG_GUARD_S, **kw)
    return Result(p.returncode, p.stdout or b"", p.stderr or b"")


def start_until(args, marker):
    """Starts a run and returns (process, console so far) once the console
    has shown `marker` (or has closed)."""
    p = subprocess.Popen([KESTREL] + list(args), stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment(),
                         preexec_fn=default_signals())
    seen = b""
    while not seen.endswith(marker):
        byte = p.stderr.read(1)
        if not byte:
            break
        seen += byte
    return p, seen


WAIT_S = 60  # a guard against a hung wait only


def poll(condition):
    """Waits until condition() holds (True) or WAIT_S have passed (False);
    looking paces itself, it decides nothing."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.01)
    return False


def fifo_writer(path):
    """The write end of a FIFO, blocking, once a reader has opened it; None
    if none does within WAIT_S."""
    fd = None

    def opened():
        nonlocal fd
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            return True
        except OSError:
            return False
    if not poll(opened):
        return None
    os.set_blocking(fd, True)
    return fd


def wait_until_blocked(p):
    """Waits until the run sleeps in a system call (looking paces itself;
    it decides nothing). False if it ended or /proc cannot tell."""
    while p.poll() is None:
        try:
            with open(f"/proc/{p.pid}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return False
        if state == "S":
            return True
        time.sleep(0.01)
    return False


def not_a_crash(result, label):
    """The run ended by itself: not by a signal (a negative code here; a
    sanitizer report aborts)."""
    return check(result.rc >= 0, f"{label}: ended by a signal: {result.describe()}")


def exit_code_for(number):
    low = number & 0xFF
    return low if low else 1


def header_block(out_name):
    lines = [b"{", b" ***", b" *** " + out_name, b' *** "Stripped" by KESTREL V01.00', b" ***",
             b"", b" Modifications:", b"",
             b" 1.  Modify or remove excess UI template code.",
             b" 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)",
             b" 3.  Include proper Topaz data structure code.",
             b" 4.  Place With ... Do around SayGet section.",
             b"", b" No further modification clues.", b"}", b""]
    return b"".join(line + b"\r\n" for line in lines)


def last_count(console):
    """The last count the console's log shows, or None."""
    counts = re.findall(rb"^ *(\d+)$", console, re.M)
    return int(counts[-1]) if counts else None


def report(result):
    """(number, message lines) of a report in log form, or None."""
    lines = result.err.split(b"\n")
    try:
        at = lines.index(b"Program halted.")
    except ValueError:
        return None
    m = re.match(rb"Error # +(\d+) \(", lines[at + 1]) if at + 1 < len(lines) else None
    end = lines.index(b"-" * 80, at) if b"-" * 80 in lines[at:] else len(lines)
    return (int(m.group(1)) if m else None), lines[at + 2:end]


# --- The console must carry none of the input's control bytes ------------

_OWN_CSI = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")


def _decoded(data, utf8):
    if not utf8:
        return data.decode("latin-1")
    return data.decode("utf-8", errors="replace")


def log_console_problems(data, utf8):
    """The log form holds printable text and line feeds only."""
    bad = sorted({hex(ord(c)) for c in _decoded(data, utf8)
                  if (ord(c) < 0x20 and c != "\n") or 0x7F <= ord(c) <= 0x9F
                  or (not utf8 and ord(c) > 0x7F)})
    return [f"control or non-ASCII code points {bad}"] if bad else []


def terminal_console_problems(data, utf8, bells):
    """On a terminal the only escapes are the program's own CSI sequences
    (cursor and colours), and the only bells the reports' own."""
    problems = []
    rest = _OWN_CSI.sub(b"", data)
    if b"\x1b" in rest:
        at = rest.index(b"\x1b")
        problems.append(f"foreign escape sequence {rest[at:at + 12]!r}")
    if rest.count(b"\a") != bells:
        problems.append(f"{rest.count(chr(7).encode())} bells, want {bells}")
    text = _decoded(rest, utf8)
    bad = sorted({hex(ord(c)) for c in text if (ord(c) < 0x20 and c not in "\a\b\r\n")
                  or 0x7F <= ord(c) <= 0x9F or (not utf8 and ord(c) > 0x7F)})
    if bad:
        problems.append(f"control or non-ASCII code points {bad}")
    return problems


# --- dBASE table files, byte by byte ------------------------------------

def descriptor3(name, kind, length, decimals=0):
    """A 32-byte dBASE III field descriptor; name is bytes, up to 11."""
    return struct.pack("<11sc4xBB14x", name, kind, length, decimals)


def dbase3(fields, records=0, record_data=None, first_byte=0x03, header_length=None,
           terminator=b"\x0d", record_length=None):
    """fields: (name, type, length, decimals) tuples or raw descriptors.
    record_data defaults to `records` blank records."""
    descs = b"".join(f if isinstance(f, bytes) else descriptor3(*f) for f in fields)
    if header_length is None:
        header_length = 32 + len(descs) + len(terminator)
    if record_length is None:
        record_length = 1 + sum(f[2] for f in fields if not isinstance(f, bytes))
    head = struct.pack("<B3xIHH20x", first_byte, records, header_length, record_length)
    if record_data is None:
        record_data = b" " * record_length * records
    return head + descs + terminator + record_data


def dbase2(fields, records=0):
    """A dBASE II table: a 521-byte header, 16-byte descriptors from byte 8."""
    descs = b"".join(struct.pack("<11scBHB", n, t, ln, 0, d) for n, t, ln, d in fields)
    record_length = 1 + sum(f[2] for f in fields)
    head = struct.pack("<BHxxxH", 0x02, records, record_length) + descs + b"\x0d"
    head = head.ljust(521, b"\0")
    return head + b" " * record_length * records


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
