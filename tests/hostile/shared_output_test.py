#!/usr/bin/env python3
"""The output is the run's own while it writes it. A second run naming the
same output is refused with 32 ("File sharing violation") and leaves it to
the first, which completes it; runs started at once on one output end with
0 or 32, and the output is then the whole translation of a run that ended
with 0, never a mix of two. A table reached under another name than the
output's (a symbolic or a hard link) is refused with 5 when a USE leads to
it, and a table named as the output is refused before anything is cut.

The first run reads a FIFO: the second starts once the first holds the
output (its lock shows in /proc/locks) and waits for more input."""
import os
import subprocess

import hostile as h

if not os.path.exists("/proc/locks"):
    h.skip("/proc/locks is missing: the first run cannot be seen holding its output")

def locked(path):
    """Whether a lock on `path` shows in /proc/locks."""
    st = os.stat(path)
    inode = f":{st.st_ino} "
    with open("/proc/locks") as f:
        return any(inode in line for line in f)


def translation(program, out_name):
    return h.header_block(out_name) + b"".join(
        b"{" + line + b"}\r\n" for line in program.split(b"\r\n") if line)


def start(args):
    return subprocess.Popen([h.KESTREL] + args, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=h.environment())


h.case_dir("a second run on one output")
os.mkfifo("FIRST.PRG")
second_program = b"* second\r\n" * 1000
h.write("SECOND.PRG", second_program)
first = start(["FIRST.PRG", "OUT.PAS"])
fd = h.fifo_writer("FIRST.PRG")
if h.check(fd is not None, "the first run did not open its FIFO input"):
    os.write(fd, b"* first\r\n")
    h.check(h.poll(lambda: os.path.exists("OUT.PAS") and locked("OUT.PAS")),
            "the first run holds no lock on its output")
    second = h.run([b"SECOND.PRG", b"OUT.PAS"])
    h.check(second.rc == 32, f"the second run: {second.describe()}")
    h.check(second.out.startswith(b"Runtime error 032 at "),
            f"the second run's standard output {second.out!r}")
    os.write(fd, b"* more\r\n")
    os.close(fd)
    out, err = first.communicate(timeout=h.HANG_GUARD_S)
    h.check(first.returncode == 0, f"the first run: exit {first.returncode}, console {err[-80:]!r}")
    with open("OUT.PAS", "rb") as f:
        h.check(f.read() == translation(b"* first\r\n* more\r\n", b"OUT.PAS"),
                "the first run's output is not its whole translation")
    # Once the first run has ended, the output is free again.
    third = h.run([b"SECOND.PRG", b"OUT.PAS"])
    h.check(third.rc == 0, f"a run after the first: {third.describe()}")
else:
    first.kill()
    first.communicate()

# Runs started together: whichever holds the output first completes it.
h.case_dir("runs started at once")
programs = {name: (b"* %s\r\n" % name) * 200_000 for name in (b"A", b"B", b"C", b"D")}
for name, program in programs.items():
    h.write(name.decode() + ".PRG", program)
for trial in range(4):
    runs = {name: start([name.decode() + ".PRG", "OUT.PAS"]) for name in programs}
    codes = {name: (p.communicate(timeout=h.HANG_GUARD_S), p.returncode)[1]
             for name, p in runs.items()}
    label = f"trial {trial + 1}: exit codes {codes}"
    h.check(all(c in (0, 32) for c in codes.values()) and 0 in codes.values(), label)
    with open("OUT.PAS", "rb") as f:
        got = f.read()
    h.check(any(got == translation(programs[n], b"OUT.PAS") for n, c in codes.items() if c == 0),
            f"{label}: the output is not the translation of a run that ended with 0")

# A table under another name than the output's: the USE that reaches it is
# refused, the output keeps what was written before it.
TABLE = h.dbase3([(b"CUSTNO", b"N", 6)], records=1)
PROGRAM = b"* Orders\r\nUSE ALIAS\r\n@ 05,10 GET CUSTNO\r\n"
for label, make in [("a symbolic link to the output", os.symlink),
                    ("a hard link to the output", os.link)]:
    h.case_dir(label)
    h.write("ORDERS.PRG", PROGRAM)
    h.write("OUT.PAS", b"old\r\n")
    make("OUT.PAS", "ALIAS.DBF")
    r = h.run([b"ORDERS.PRG", b"OUT.PAS"])
    rep = h.report(r)
    h.check(r.rc == 5 and rep is not None and rep[0] == 5, f"{label}: {r.describe()}")
    if rep is not None:
        want = b"Failure to open " + os.getcwd().encode() + b"/ALIAS.DBF [OpenDbf]"
        h.check(rep[1] == [want], f"{label}: report {rep[1]!r}")
    with open("OUT.PAS", "rb") as f:
        h.check(f.read() == translation(b"* Orders\r\n", b"OUT.PAS"), f"{label}: output")

# A table named as the output, under every kind of name: refused, unchanged.
for label, table in [("dBASE III", TABLE), ("dBASE II", h.dbase2([(b"NAME", b"C", 20, 0)])),
                     ("a field of a type outside CDFLMN", h.dbase3([(b"X", b"I", 4)]))]:
    h.case_dir(label)
    h.write("ORDERS.PRG", PROGRAM)
    h.write("CUSTOMER.DBF", table)
    os.symlink("CUSTOMER.DBF", "link.pas")
    for out in (b"CUSTOMER.DBF", b"customer.dbf", b"link.pas", b"./CUSTOMER.DBF"):
        r = h.run([b"ORDERS.PRG", out])
        h.check(r.rc == 5 and r.out.startswith(b"Runtime error 005 at "),
                f"{label}, output {out!r}: {r.describe()}")
        with open("CUSTOMER.DBF", "rb") as f:
            h.check(f.read() == table, f"{label}, output {out!r}: the table changed")

h.finish()
