"""Folders of programs for the survey's tests: every kind of outcome kestrel
can give a program, tables whole, damaged and missing, and the things the
walk meets that are not programs."""

import os
import struct

FIELDS = [("CUSTNO", "N", 6, 0), ("CUSTNAME", "C", 20, 0), ("BALANCE", "N", 10, 2)]


def dbf(fields=FIELDS, records=1, version=0x03, bad_type=None, cut=None):
    """A dBASE III table: header, descriptors, 0x0D, records."""
    header_len = 32 + 32 * len(fields) + 1
    rec_len = 1 + sum(f[2] for f in fields)
    out = struct.pack("<B3BIHH20x", version, 26, 1, 1, records, header_len, rec_len)
    for name, kind, length, dec in fields:
        kind = bad_type if bad_type and name == fields[0][0] else kind
        out += struct.pack("<11sc4xBB14x", name.encode(), kind.encode(), length, dec)
    out += b"\r" + (b" " * rec_len) * records
    return out[:cut] if cut is not None else out


def dos(*lines, end=b"\r\n"):
    return b"".join(l.encode("latin-1") + end for l in lines)


SCREEN = [
    "* customer entry",
    "SELECT 1",
    "USE CUSTOMER",
    "CLEAR",
    '@ 02,10 SAY "Customer"',
    "@ 04,10 GET CUSTNAME",
    "@ 01,00,10,79 BOX \"" + "\xc9\xcd\xbb\xba\xbc\xcd\xc8\xba" + '"',
    "READ",
    "RETURN",
]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def mixed_folder(root, copies=1):
    """Programs of every outcome, `copies` times over in folders of their own."""
    for i in range(copies):
        d = os.path.join(root, "app%02d" % i)
        write(os.path.join(d, "CUSTOMER.DBF"), dbf())
        write(os.path.join(d, "CUSTENT.PRG"), dos(*SCREEN))
        write(os.path.join(d, "lower.prg"), dos("* lower-case name", '@ 03,04 SAY "x"'))
        write(os.path.join(d, "FORM.FMT"), dos('@ 05,05 SAY "Form"', "@ 06,05 GET CUSTNO"))
        write(os.path.join(d, "MISSING.PRG"), dos("* first", "USE ORDERS", "* never"))
        write(os.path.join(d, "NOTDBF.DBF"), b"not a table at all" * 4)
        write(os.path.join(d, "NOTDBF.PRG"), dos("USE NOTDBF"))
        write(os.path.join(d, "BADTYPE.DBF"), dbf(bad_type="X"))
        write(os.path.join(d, "BADTYPE.PRG"), dos("* x", "USE BADTYPE"))
        write(os.path.join(d, "SHORT.DBF"), dbf(records=3, cut=32 + 32 * 3 + 1 + 5))
        write(os.path.join(d, "SHORT.PRG"), dos("USE SHORT"))
        write(os.path.join(d, "NOUSE.PRG"), dos("* get before use", "@ 01,01 GET CUSTNO"))
        write(os.path.join(d, "NOFIELD.PRG"), dos("USE CUSTOMER", "@ 01,01 GET NOSUCH"))
        write(os.path.join(d, "LFENDED.PRG"), dos("* one", "* two", end=b"\n"))
        write(os.path.join(d, "EMPTY.PRG"), b"")
        write(os.path.join(d, "CTRLZ.PRG"), dos("* before") + b"\x1a" + dos("* after"))
        write(os.path.join(d, "sub", "deeper", "DEEP.PRG"), dos("USE ..\\..\\CUSTOMER", "@ 01,01 GET CUSTNAME"))
        write(os.path.join(d, "sub", "NEAR.PRG"), dos("USE CUSTOMER"))
        os.makedirs(os.path.join(d, "ISDIR.PRG"), exist_ok=True)
        os.makedirs(os.path.join(d, "TABLEDIR.DBF"), exist_ok=True)
        write(os.path.join(d, "TABLEDIR.PRG"), dos("USE TABLEDIR"))
        write(os.path.join(d, "COMMA.PRG"), dos("@ 1.5,2 SAY \"half\""))
        write(os.path.join(d, "README.TXT"), b"not a program\r\n")
