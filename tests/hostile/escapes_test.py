#!/usr/bin/env python3
"""Terminal escape sequences (7-bit and 8-bit CSI, OSC, DCS, bell,
backspace, line feed) in an input line, in a file name, in a table name, in a
field name on a GET line and in a field name stored in a table. None reaches
the console as a control sequence: in the log form (console not a terminal)
it carries only printable text and line feeds; on a terminal (a pseudo
terminal, TERM=xterm) its only escapes are the program's own CSI cursor and
colour sequences and its only bell the report's own. Both in the C and in a
UTF-8 locale."""
import os
import pty
import subprocess

import hostile as h

# No CR (it ends a line), no blank (it ends a name), no backslash (it
# separates directories in a name).
PAYLOAD = (b"\x1b]0;owned\x07\x1b[2J\x1b[31m\x1bP1$r\x9c\x9b2J\x9d0;x\x9c\x90q\x9c"
           b"\x08\x08\x7f\x1bc\x1b(0\x0e\n\x1b[6n")
# What a command line can carry: bytes above 32 only.
ARG_PAYLOAD = bytes(b for b in PAYLOAD if b > 32)


def on_terminal(args, utf8):
    """Runs kestrel with all three standard streams on a pseudo terminal;
    returns the exit code and everything the terminal received."""
    master, slave = pty.openpty()
    p = subprocess.Popen([h.KESTREL.encode()] + args, stdin=slave, stdout=slave, stderr=slave,
                         env=h.environment(utf8, term="xterm"), start_new_session=True)
    os.close(slave)
    data = b""
    while True:
        try:
            chunk = os.read(master, 1 << 16)
        except OSError:  # EIO: the terminal's last user has gone
            break
        if not chunk:
            break
        data += chunk
    p.wait(timeout=h.HANG_GUARD_S)
    os.close(master)
    return p.returncode, data


try:
    os.close(os.open("/dev/ptmx", os.O_RDWR | os.O_NOCTTY))
    HAVE_PTY = True
except OSError:
    HAVE_PTY = False
    print("terminal form: not checked, no pseudo terminals here (/dev/ptmx)")

TABLE = h.dbase3([(b"NAME", b"C", 10)])

# label | input file | table files | arguments | exit code (not 0: a report)
CASES = [
    ("input line", b"* x\r\n? " + PAYLOAD + b"\r\n" + PAYLOAD + b"\r\n", {}, [b"IN.PRG"], 0),
    ("file name", b"* x\r\n", {}, [ARG_PAYLOAD + b".PRG"], 0),
    ("table name", b"* x\r\nUSE " + PAYLOAD + b"\r\n", {}, [b"IN.PRG"], 2),
    ("field name on a GET line", b"* x\r\nUSE T\r\n@ 05,10 GET " + PAYLOAD + b"\r\n",
     {b"T.DBF": TABLE}, [b"IN.PRG"], 220),
    ("field name stored in a table", b"USE T\r\n",
     {b"T.DBF": h.dbase3([(PAYLOAD[:11], b"\x1b", 10)])}, [b"IN.PRG"], 211),
]

for label, program, tables, args, rc in CASES:
    reports = 1 if rc else 0
    for utf8 in (False, True):
        tag = f"{label}, {'UTF-8' if utf8 else 'C'}"
        h.case_dir(tag)
        in_name = args[0] if args[0].endswith(b".PRG") else b"IN.PRG"
        h.write(in_name, program)
        for name, data in tables.items():
            h.write(name, data)

        result = h.run(args, utf8=utf8)
        h.check(result.rc == rc, f"{tag}, log: exit {result.rc}, want {rc}: {result.describe()}")
        h.check((h.report(result) is not None) == bool(reports), f"{tag}, log: report shown?")
        for problem in h.log_console_problems(result.err, utf8):
            h.fail(f"{tag}, log: {problem}")

        if not HAVE_PTY:
            continue
        code, screen = on_terminal(args, utf8)
        h.check(code == rc, f"{tag}, terminal: exit {code}, want {rc}")
        h.check((b"Program halted." in screen) == bool(reports), f"{tag}, terminal: report shown?")
        for problem in h.terminal_console_problems(screen, utf8, reports):
            h.fail(f"{tag}, terminal: {problem}")

h.finish()
