#!/usr/bin/env python3
"""Names and files of the wrong kind: the longest table name a line can hold,
table names that are only dots, slashes or a drive, a directory as the
input, the output and a table, a FIFO, a device, a link loop, a dangling
link and a read-only file as a table, an input whose read fails, a table
failure with the output on /dev/full, and a FIFO as the input, fed in
pieces that split its line ends."""
import os
import re
import threading
import time

import hostile as h

LONG = b"L" * 251  # "USE " and 251 characters fill a line of 255
HEADER = h.header_block


def expect_runtime_error(label, result, code):
    want = b"Runtime error %03d at " % code
    h.check(result.out.startswith(want) and result.out.endswith(b".\r\n"),
            f"{label}: standard output {result.out!r}, want the run-time error line for {code}")


def table_case(label, name, number, message, setup=lambda: None):
    """USE name, the table missing or made by setup: a report."""
    return (label, lambda: (h.write("IN.PRG", b"USE " + name + b"\r\n"), setup()), [b"IN.PRG"],
            number, None, number, message, [None])


def use_line(name):
    return (b"Use('" + name + b"', @" + name + b", SizeOf(" + name + b"));")[:255]


# label | setup | arguments | exit code | run-time error code | report number
# | the report's message (a function of the case directory) | output lines
CASES = [
    ("longest table name, missing",
     lambda: h.write("IN.PRG", b"USE " + LONG + b"\r\n"), [b"IN.PRG"], 2, None, 2,
     lambda cwd: (b"Failure to open " + cwd + b"/" + LONG + b".DBF [OpenDbf]")[:255], None),
    ("a longer line, cut to the same name",
     lambda: h.write("IN.PRG", b"USE " + LONG + b"MORE" * 20 + b"\r\n"), [b"IN.PRG"], 2, None, 2,
     lambda cwd: (b"Failure to open " + cwd + b"/" + LONG + b".DBF [OpenDbf]")[:255], None),
    ("longest table name, present",
     lambda: (h.write("IN.PRG", b"USE " + LONG + b"\r\n"),
              h.write(LONG + b".DBF", h.dbase3([(b"NAME", b"C", 10)]))),
     [b"IN.PRG"], 0, None, None, None, [use_line(LONG)]),
    table_case("table name .", b".", 2, lambda cwd: b"Failure to open " + cwd + b".DBF [OpenDbf]"),
    table_case("table name /", b"/", 2, lambda cwd: b"Failure to open /.DBF [OpenDbf]"),
    table_case("table name C:\\", b"C:\\", 2, lambda cwd: b"Failure to open /.DBF [OpenDbf]"),
    table_case("table name ....", b"....", 2, lambda cwd: b"Failure to open " + cwd + b"/.... [OpenDbf]"),
    table_case("table that is a link loop", b"LOOP", 3,
               lambda cwd: b"Failure to open " + cwd + b"/LOOP.DBF [OpenDbf]",
               lambda: os.symlink("LOOP.DBF", "LOOP.DBF")),
    table_case("table that is a dangling link", b"GONE", 2,
               lambda cwd: b"Failure to open " + cwd + b"/GONE.DBF [OpenDbf]",
               lambda: os.symlink("NOWHERE.DBF", "GONE.DBF")),
    table_case("read-only table", b"RO", 5, lambda cwd: b"Failure to open " + cwd + b"/RO.DBF [OpenDbf]",
               lambda: (h.write("RO.DBF", h.dbase3([(b"NAME", b"C", 10)])), os.chmod("RO.DBF", 0o444))),
    ("input whose read fails",
     lambda: os.symlink("/proc/self/mem", "MEM.PRG"), [b"MEM.PRG", b"IN.PAS"], 161, 161, None, None,
     []),
    ("directory as the input",
     lambda: os.mkdir("DIR.PRG"), [b"DIR"], 5, 5, None, None, None),
    ("directory as the output",
     lambda: (h.write("IN.PRG", b"* x\r\n"), os.mkdir("OUT")), [b"IN.PRG", b"OUT"], 5, 5, None,
     None, None),
    ("directory as a table",
     lambda: (h.write("IN.PRG", b"USE T\r\n"), os.mkdir("T.DBF")), [b"IN.PRG"], 5, None, 5,
     lambda cwd: b"Failure to open " + cwd + b"/T.DBF [OpenDbf]", [None]),
    ("FIFO as a table",
     lambda: (h.write("IN.PRG", b"USE T\r\n"), os.mkfifo("T.DBF")), [b"IN.PRG"], 5, None, 5,
     lambda cwd: b"Failure to open " + cwd + b"/T.DBF [OpenDbf]", [None]),
    ("device as a table",
     lambda: (h.write("IN.PRG", b"USE T\r\n"), os.symlink("/dev/zero", "T.DBF")), [b"IN.PRG"], 5,
     None, 5, lambda cwd: b"Failure to open " + cwd + b"/T.DBF [OpenDbf]", [None]),
    # The lines held in the write buffer are written out before a table's
    # failure is shown: on /dev/full that write fails first, at line 0.
    ("a table failure with the output on /dev/full",
     lambda: h.write("IN.PRG", b"* a\r\n* b\r\nUSE NOSUCH\r\n"), [b"IN.PRG", b"/dev/full"], 101,
     101, None, None, None),
]

if not os.path.exists("/proc/self/mem"):
    print("input whose read fails: not checked, /proc/self/mem is missing")
    CASES = [case for case in CASES if case[0] != "input whose read fails"]

for label, setup, args, rc, code, number, message, out_lines in CASES:
    cwd = h.case_dir(label).encode()
    setup()
    result = h.run(args)
    h.check(result.rc == rc, f"{label}: exit {result.rc}, want {rc}: {result.describe()}")
    if code is not None:
        expect_runtime_error(label, result, code)
    else:
        h.check(result.out == b"", f"{label}: standard output {result.out!r}")
    got = h.report(result)
    if number is None:
        h.check(got is None, f"{label}: unexpected report {got}")
    elif h.check(got is not None, f"{label}: no report"):
        h.check(got[0] == number, f"{label}: failure {got[0]}, want {number}")
        h.check(got[1] == [message(cwd)], f"{label}: message {got[1]}, want {[message(cwd)]}")
    if args[-1] == b"/dev/full":
        h.check(re.search(rb"\n +0\n\Z", result.err) is not None,
                f"{label}: the count shown is not the header's line 0: {result.err[-30:]!r}")
    if out_lines is not None:
        # None stands for the line that failed, which gives no output line.
        want = HEADER(b"IN.PAS") + b"".join(l + b"\r\n" for l in out_lines if l is not None)
        with open("IN.PAS", "rb") as f:
            h.check(f.read() == want, f"{label}: output differs")

# A FIFO as the input: the lines arrive in pieces, one CR LF split between
# two writes; the run waits for each and ends at the writer's close.
label = "FIFO as the input"
h.case_dir(label)
os.mkfifo("PIPE.PRG")
PIECES = [b"* one\r", b"\n@ 01,02 SAY \"two\"\r\n", b"thr", b"ee\r\n", b"four"]


def writer():
    with open("PIPE.PRG", "wb", buffering=0) as f:
        for piece in PIECES:
            f.write(piece)
            time.sleep(0.05)  # lets the reader meet each piece on its own


t = threading.Thread(target=writer)
t.start()
result = h.run([b"PIPE"])
t.join()
h.check(result.rc == 0, f"{label}: {result.describe()}")
h.check(result.err.endswith(b"    4 lines processed.\n"), f"{label}: summary {result.err[-40:]!r}")
with open("PIPE.PAS", "rb") as f:
    want = HEADER(b"PIPE.PAS") + b"{* one}\r\nAT( 3,  2, 'two');\r\nthree\r\nfour\r\n"
    got = f.read()
    h.check(got == want, f"{label}: output {got[-60:]!r}")

h.finish()
