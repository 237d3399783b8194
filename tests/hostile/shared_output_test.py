#!/usr/bin/env python3
"""The output is the run's own while it writes it. A second run naming the
same output is refused with 32 ("File sharing violation") and leaves it to
the first, which completes it; runs started at once on one output end with
0 or 32, and the output is then the whole translation of a run that ended
with 0, never a mix of two. A table reached under another name than the
output's (a symbolic or a hard link) is refused with 5 when a USE leads to
it, and a table of any xBase kind or a dBASE program named as the output is
refused before anything is cut. A run between another's create and its lock
leaves no mix, and a program being read is not written by a second run.

The first run reads a FIFO: the second starts once the first holds the
output (its lock shows in /proc/locks) and waits for more input."""
import os
import shutil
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

# Every xBase table named as the output, found by a known version byte with
# a header whose lengths agree with the file's size: refused, unchanged.
# Each is one character field and two records, closed by the end mark.
FIELD = b"NAME".ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([10]) + b"\0" * 15
FIELD7 = b"NAME".ljust(32, b"\0") + b"C" + bytes([10]) + b"\0" * 14  # 48-byte descriptors
XBASE = [
    # version byte | kind | descriptors | after the field list
    (0x02, "dBASE II", None, None),
    (0x03, "dBASE III", FIELD, b""),
    (0x83, "dBASE III with memo", FIELD, b""),
    (0x8B, "dBASE IV with memo", FIELD, b""),
    (0xF5, "FoxPro with memo", FIELD, b""),
    (0x30, "Visual FoxPro", FIELD, b"\0" * 263),
    (0x31, "Visual FoxPro with autoincrement", FIELD, b"\0" * 263),
    (0x04, "dBASE 7", b"\0" * 36 + FIELD7, b""),
    (0x8C, "dBASE 7 with memo", b"\0" * 36 + FIELD7, b""),
    (0x43, "dBASE IV SQL", FIELD, b""),
    (0xCB, "dBASE IV SQL system", FIELD, b""),
    (0xFB, "FoxBASE", FIELD, b""),
]


def xbase_table(version, descs, tail, records=2):
    if descs is None:
        return h.dbase2([(b"NAME", b"C", 10, 0)], records=records) + b"\x1a"
    return h.dbase3([descs], records=records, first_byte=version, terminator=b"\x0d" + tail,
                    record_length=11) + b"\x1a"


h.case_dir("every xBase table as the output")
h.write("ORDERS.PRG", PROGRAM)
for version, kind, descs, tail in XBASE:
    table = xbase_table(version, descs, tail)
    h.write("T.DBF", table)
    r = h.run([b"ORDERS.PRG", b"T.DBF"])
    label = f"a {kind} table (first byte {version:02X}) as the output"
    h.check(r.rc == 5 and r.out.startswith(b"Runtime error 005 at "), f"{label}: {r.describe()}")
    with open("T.DBF", "rb") as f:
        h.check(f.read() == table, f"{label}: the table changed")
# The same first byte on a file whose size the header does not give is no
# table, and is the output as any other file.
h.write("ONE.PRG", b"* one\r\n")
for extra in (b"", b"\x1a\x1a"):
    h.write("T.DBF", xbase_table(0xF5, FIELD, b"")[:-1 - 11] + extra)
    r = h.run([b"ONE.PRG", b"T.DBF"])
    with open("T.DBF", "rb") as f:
        h.check(r.rc == 0 and f.read() == translation(b"* one\r\n", b"T.DBF"),
                f"a file of {len(extra)} bytes past a header that disagrees: {r.describe()}")

# An existing dBASE program or format file named as the output is refused
# whatever its bytes; the documents' own loops lead there when a name holds
# a space (kestrel OLD MENU.PRG for "OLD MENU.PRG").
h.case_dir("a program as the output")
h.write("OLD.PRG", b"* old\r\n")
for name, data in [(b"MENU.PRG", b"* menu\r\n@ 5,10 SAY 'Menu'\r\n"), (b"menu.prg", b"text\r\n"),
                   (b"SCREEN.FMT", b"@ 5,10 GET NAME\r\n"), (b"Screen.Fmt", b"\x00\x01")]:
    h.write(name.decode(), data)
    r = h.run([b"OLD", name])
    h.check(r.rc == 5 and r.out.startswith(b"Runtime error 005 at "),
            f"kestrel OLD {name.decode()}: {r.describe()}")
    with open(name.decode(), "rb") as f:
        h.check(f.read() == data, f"kestrel OLD {name.decode()}: the program changed")
    os.remove(name.decode())

# A run that would write a program another run is reading is refused with 32
# and leaves it whole. The reading run writes into a FIFO: it holds its input
# (its lock shows in /proc/locks) until the FIFO is read.
h.case_dir("a writer racing a reader")
h.write("X.PRG", second_program)
h.write("CUSTENT.PRG", b"* custent\r\n")
os.mkfifo("A.PAS")
reader = start(["X.PRG", "A.PAS"])
h.check(h.poll(lambda: locked("X.PRG")), "the reading run holds no lock on its input")
writer = h.run([b"CUSTENT", b"X.PRG"])
h.check(writer.rc == 32 and writer.out.startswith(b"Runtime error 032 at "),
        f"the writing run: {writer.describe()}")
with open("X.PRG", "rb") as f:
    h.check(f.read() == second_program, "the program being read was changed")
fifo = os.open("A.PAS", os.O_RDONLY)
with os.fdopen(fifo, "rb") as f:
    got = f.read()
out, err = reader.communicate(timeout=h.HANG_GUARD_S)
h.check(reader.returncode == 0 and got == translation(second_program, b"A.PAS"),
        f"the reading run: exit {reader.returncode}, {len(got)} bytes, console {err[-80:]!r}")

# The late lock: a second run that locks, writes and closes the output
# between the first run's create and its lock (strace holds the first run's
# flock back) leaves the first run's whole translation, not its bytes
# followed by the rest of the second's.
h.case_dir("a run between the create and the lock")
probe = subprocess.run(["strace", "-qq", "-o", "/dev/null", "true"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL) if shutil.which("strace") else None
if probe is None or probe.returncode != 0:
    print("the late lock: not checked, strace is missing or cannot trace here")
else:
    h.write("SHORT.PRG", b"* short\r\n")
    h.write("LONG.PRG", second_program)
    out = os.path.join(os.getcwd(), "OUT.PAS")
    late = subprocess.Popen(
        ["strace", "-f", "-qq", "-o", "/dev/null", "-P", out,
         "-e", "inject=flock:delay_enter=2000000", h.KESTREL, "SHORT.PRG", "OUT.PAS"],
        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        env=h.traced_environment())
    h.check(h.poll(lambda: os.path.exists("OUT.PAS")), "the held-back run made no output")
    between = h.run([b"LONG.PRG", b"OUT.PAS"])
    h.check(between.rc == 0, f"the run in between (it must finish inside the held-back "
                             f"run's window): {between.describe()}")
    _, err = late.communicate(timeout=h.HANG_GUARD_S)
    with open("OUT.PAS", "rb") as f:
        got = f.read()
    h.check(late.returncode == 0 and got == translation(b"* short\r\n", b"OUT.PAS"),
            f"the held-back run: exit {late.returncode}, output of {len(got)} bytes "
            f"(the run in between wrote {len(translation(second_program, b'OUT.PAS'))}), "
            f"console {err[-80:]!r}")

h.finish()
