#!/usr/bin/env python3
"""Every byte value 0 to 255 in an input line, in a file name, in a table
name, in a stored field name and as a field's type letter. No run crashes;
each ends as documented in README.md; the console, in both the C and a UTF-8
locale, carries none of these bytes as a control character: a byte is shown
as its code page 437 glyph, or as "?" where the locale cannot show it."""
import os

import hostile as h

ALL = range(256)
CR, LF, CTRL_Z, SPACE, QUOTE = 13, 10, 26, 32, 34


def glyph_c(byte):
    """A byte as the C-locale console shows it: NUL as a blank, ASCII as it
    is, everything else as '?'."""
    if byte == 0:
        return b" "
    return bytes([byte]) if 0x20 <= byte < 0x7F else b"?"


def shown(text):
    return b"".join(glyph_c(c) for c in text)


def upper(name):
    return bytes(c - 32 if 0x61 <= c <= 0x7A else c for c in name)


def clean_console(label, result, utf8):
    for problem in h.log_console_problems(result.err, utf8):
        h.fail(f"{label}: console: {problem}")


def run_both(label, args):
    """Runs in the C locale and checks it fully; runs again in UTF-8 for the
    console check alone. Returns the C-locale result."""
    result = h.run(args)
    h.not_a_crash(result, label)
    clean_console(label, result, False)
    again = h.run(args, utf8=True)
    h.not_a_crash(again, label + " (UTF-8)")
    clean_console(label + " (UTF-8)", again, True)
    h.check(again.rc == result.rc, f"{label}: exit {again.rc} in UTF-8, {result.rc} in C")
    return result


def expect_report(label, result, number, message):
    got = h.report(result)
    if h.check(got is not None, f"{label}: no report: {result.describe()}"):
        h.check(got[0] == number, f"{label}: failure {got[0]}, want {number}")
        want = [shown(part) for part in message.split(b"\n")]
        h.check(got[1] == want, f"{label}: message {got[1]!r}, want {want!r}")
    h.check(result.rc == h.exit_code_for(number), f"{label}: exit {result.rc}, want {number}")


# --- Input lines: each byte at the start, inside and at the end of a line.
# CR ends a line and Ctrl-Z the input, so they have cases of their own.
h.case_dir("lines")
lines = [bytes([b]) + b" mid " + bytes([b, b]) + b" end " + bytes([b])
         for b in ALL if b not in (CR, CTRL_Z)]
h.write("ALL.PRG", b"".join(line + b"\r\n" for line in lines))


def translated(line):
    if line[:1] == b"*":
        line = b"{" + line + b"}"
    return line.replace(b'"', b"'")


result = run_both("every byte in lines", [b"ALL.PRG"])
h.check(result.rc == 0, f"every byte in lines: {result.describe()}")
with open("ALL.PAS", "rb") as f:
    want = h.header_block(b"ALL.PAS") + b"".join(translated(l) + b"\r\n" for l in lines)
    h.check(f.read() == want, "every byte in lines: output differs")
h.check(result.err.endswith(b"  %d lines processed.\n" % len(lines)),
        f"every byte in lines: summary {result.err[-40:]!r}")

for label, data, out_lines in [
    ("a lone CR ends a line", b"AB\rCD\r\n", [b"AB", b"CD"]),
    ("a Ctrl-Z ends the input", b"AB\x1aCD\r\nEF\r\n", [b"AB"]),
]:
    h.case_dir(label)
    h.write("IN.PRG", data)
    result = run_both(label, [b"IN.PRG"])
    with open("IN.PAS", "rb") as f:
        h.check(result.rc == 0 and f.read() == h.header_block(b"IN.PAS") +
                b"".join(l + b"\r\n" for l in out_lines), f"{label}: {result.describe()}")

# --- File names. Bytes up to 32 separate arguments: N<b>X gives the input
# N.PRG and the output X. The others are part of the name, which is used as
# typed: "\" is a directory separator and "N:" a drive, as on DOS.
for b in ALL[1:]:
    label = f"byte {b:#04x} in a file name"
    h.case_dir(label)
    arg = b"N" + bytes([b]) + b"X"
    if b <= SPACE:
        in_name, out_name, args = b"N.PRG", b"X", [arg]
    else:
        in_name = arg + b".PRG"
        out_name = in_name[:in_name.index(b".") + 1] + b"PAS"
        args = [in_name]
    host_in = in_name.replace(b"\\", b"/").removeprefix(b"N:")
    host_out = out_name.replace(b"\\", b"/").removeprefix(b"N:")
    if b in (ord("/"), ord("\\")):
        os.mkdir(b"N")
    h.write(host_in, b"* hello\r\n")
    result = run_both(label, args)
    if h.check(result.rc == 0, f"{label}: {result.describe()}"):
        with open(host_out, "rb") as f:
            h.check(f.read() == h.header_block(out_name) + b"{* hello}\r\n", f"{label}: output")
        h.check(shown(in_name) + b" -> " + shown(out_name) + b"\n" in result.err,
                f"{label}: names line missing: {result.err!r}")

# --- Table names: USE T<b>X. Without the table the open fails (2, or 3
# where the byte makes T a directory); with it the run goes on. As in file
# names, "\\" separates directories and "T:" is a drive; NUL is in no file
# name, so that table is never found. A first line ended by CR keeps LF an
# ordinary character.
for b in ALL:
    if b in (CR, CTRL_Z, SPACE):
        continue
    label = f"byte {b:#04x} in a table name"
    cwd = h.case_dir(label).encode()
    name = b"T" + bytes([b]) + b"X"
    h.write("IN.PRG", b"* x\r\nUSE " + name + b"\r\n")
    full = upper(name).replace(b"\\", b"/").removeprefix(b"T:")
    path = cwd + b"/" + full + (b"" if b"." in full.split(b"/")[-1] else b".DBF")
    result = run_both(label + ", missing", [b"IN.PRG"])
    number = 3 if b in (ord("/"), ord("\\")) else 2
    expect_report(label + ", missing", result, number, b"Failure to open " + path + b" [OpenDbf]")
    if b == 0:
        continue
    if b in (ord("/"), ord("\\")):
        os.mkdir("T")
    h.write(path, h.dbase3([(b"NAME", b"C", 10)]))
    result = run_both(label + ", present", [b"IN.PRG"])
    with open("IN.PAS", "rb") as f:
        use = (b"Use('" + name + b"', @" + name + b", SizeOf(" + name + b"));").replace(b'"', b"'")
        h.check(result.rc == 0 and f.read().endswith(b"}\r\n" + use + b"\r\n"),
                f"{label}, present: {result.describe()}")

# --- Stored field names and GET lines: a field named F<b> is found by a GET
# line naming it (a to z in either case). NUL ends a stored name, so F<NUL>
# names no field; nor does F", whose quote the quote rule has turned into an
# apostrophe before the GET rule looks.
for b in ALL:
    if b in (CR, CTRL_Z, SPACE):
        continue
    label = f"byte {b:#04x} in a field name"
    h.case_dir(label)
    field = b"F" + bytes([b])
    h.write("T.DBF", h.dbase3([(field, b"C", 10)]))
    h.write("IN.PRG", b"USE T\r\n@ 05,10 GET " + field + b"\r\n")
    result = run_both(label, [b"IN.PRG"])
    if b in (0, QUOTE):
        expect_report(label, result, 220, b"Invalid field number. [FieldType(0)]")
        continue
    get = (b"SayGet(11,  6, '', _" + field.ljust(10) + b", _S ,  10,   0);").replace(b'"', b"'")
    with open("IN.PAS", "rb") as f:
        h.check(result.rc == 0 and f.read().endswith(b"\r\n" + get + b"\r\n"),
                f"{label}: {result.describe()}")

# --- Type letters: every byte outside C D F L M N is refused with 211, and
# the message quotes the field's name and its type letter.
for b in ALL:
    label = f"type letter {b:#04x}"
    cwd = h.case_dir(label).encode()
    name = b"K\x1b" + bytes([b]) + b"\x07"
    h.write("T.DBF", h.dbase3([(name, bytes([b]), 10)]))
    h.write("IN.PRG", b"USE T\r\n")
    result = run_both(label, [b"IN.PRG"])
    if bytes([b]) in (b"C", b"D", b"F", b"L", b"M", b"N"):
        h.check(result.rc == 0, f"{label}: {result.describe()}")
        continue
    stored = name.split(b"\0")[0]
    expect_report(label, result, 211, b"Field: " + stored + b" [" + bytes([b]) + b"] in " + cwd +
                  b"/T.DBF is not a valid field type.")

h.finish()
