#!/usr/bin/env python3
"""Damaged and odd table files, built byte by byte: header lengths of 0 and
65535, descriptors without their 0x0D end, more than 128 descriptors, a
record count larger than the file, every first byte, and files of 0, 1, 31,
32, 520 and 521 bytes. Each either opens (the GET line after it is then
translated) or ends the run with the documented failure number, its message
naming the table, and the table file unchanged."""
import hostile as h

NAME = (b"NAME", b"C", 20)
GOOD = h.dbase3([NAME], records=1)
GET_LINE = b"@ 05,10 GET NAME"
GET_OUT = b"SayGet(11,  6, '', _NAME      , _S ,  20,   0);"
FAIL_MESSAGES = {
    210: lambda path: path + b" is not a dBASE database.",
    213: lambda path: b"File:  " + path + b"  [GetDbfRecord]",
}


def fields(n):
    return [(b"F%d" % i, b"N", 5) for i in range(1, n + 1)]


def sized(data, size, fill=b"\0"):
    return data[:size].ljust(size, fill)


def last_get(n):
    return (b"@ 05,10 GET F%d" % n, b"SayGet(11,  6, '', _F%-9d, _LI,   5,   0);" % n)


DBASE2 = h.dbase2([(b"NAME", b"C", 20, 0)], records=0)

# label | table bytes | outcome: 0 or a failure number | GET line and its
# translation when the table opens (default: the field NAME)
CASES = [
    ("a good table", GOOD, 0, None),
    ("header length 0", h.dbase3([NAME], records=1, header_length=0), 0, None),
    ("header length 65535", h.dbase3([NAME], records=1, header_length=65535), 210, None),
    ("header length one past the file", h.dbase3([NAME], header_length=66), 210, None),
    ("no 0x0D after the descriptors", h.dbase3([NAME], terminator=b""), 210, None),
    ("no 0x0D, 4129 bytes and more", h.dbase3(fields(130), terminator=b"", header_length=4000),
     210, None),
    ("128 descriptors", h.dbase3(fields(128), records=1), 0, last_get(128)),
    ("129 descriptors", h.dbase3(fields(129), records=1, header_length=4000), 210, None),
    ("200 descriptors", h.dbase3(fields(200), records=1, header_length=4000), 210, None),
    ("no descriptors at all", h.dbase3([]), 0,
     (GET_LINE, None)),  # the table opens; the GET line then names no field
    ("1000 records claimed, record 1 whole", h.dbase3([NAME], records=1000, record_data=b" " * 21),
     0, None),
    ("4294967295 records claimed, record 1 whole",
     h.dbase3([NAME], records=0xFFFFFFFF, record_data=b" " * 21), 0, None),
    ("1 record claimed, record 1 cut short", h.dbase3([NAME], records=1, record_data=b" " * 20),
     213, None),
    ("1 record claimed, none there", h.dbase3([NAME], records=1, record_data=b""), 213, None),
    ("record length 65535, 1 record claimed", h.dbase3([NAME], records=1, record_length=65535,
                                                        record_data=b" " * 21),
     213, None),
    ("record length 0, records claimed", h.dbase3([NAME], records=5, record_length=0,
                                                  record_data=b""), 0, None),
    ("dBASE II, good", h.dbase2([(b"NAME", b"C", 20, 0)], records=1), 0, None),
    ("dBASE II, 32 descriptors and no 0x0D",
     h.dbase2([(b"F%d" % i, b"C", 1, 0) for i in range(33)])[:521], 210, None),
]
for size in (0, 1, 31, 32, 520, 521):
    # A dBASE III table of one field needs 65 bytes, a dBASE II one 521.
    CASES.append((f"{size} bytes, dBASE III", sized(h.dbase3([NAME]), size), 0 if size > 65 else 210,
                  None))
    CASES.append((f"{size} bytes, dBASE II", sized(DBASE2, size), 0 if size >= 521 else 210, None))
    CASES.append((f"{size} zero bytes", b"\0" * size, 210, None))
for first in range(256):
    accepted = first in (0x02, 0x03, 0x83, 0x8B)
    data = DBASE2 if first == 0x02 else h.dbase3([NAME], first_byte=first)
    CASES.append((f"first byte {first:#04x}", data, 0 if accepted else 210, None))

for label, table, outcome, get in CASES:
    cwd = h.case_dir(label).encode()
    get_line, get_out = get or (GET_LINE, GET_OUT)
    h.write("T.DBF", table)
    h.write("IN.PRG", b"USE T\r\n" + get_line + b"\r\n")
    result = h.run([b"IN.PRG"])
    h.not_a_crash(result, label)
    with open("T.DBF", "rb") as f:
        h.check(f.read() == table, f"{label}: the table file was changed")
    if get_out is None:  # opens, but the GET line names no field
        outcome = 220
    if outcome == 0:
        with open("IN.PAS", "rb") as f:
            want = h.header_block(b"IN.PAS") + b"Use('T', @T, SizeOf(T));\r\n" + get_out + b"\r\n"
            h.check(result.rc == 0 and f.read() == want, f"{label}: {result.describe()}")
        continue
    h.check(result.rc == h.exit_code_for(outcome), f"{label}: exit {result.rc}, want {outcome}")
    got = h.report(result)
    if h.check(got is not None, f"{label}: no report: {result.describe()}"):
        h.check(got[0] == outcome, f"{label}: failure {got[0]}, want {outcome}")
        if outcome in FAIL_MESSAGES:
            want = FAIL_MESSAGES[outcome](cwd + b"/T.DBF")
            h.check(got[1] == [want], f"{label}: message {got[1]}, want [{want!r}]")

h.finish()
