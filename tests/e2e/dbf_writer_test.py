"""Tables that no one on the team wrote byte by byte: dBASE III tables written
by Debian's python3-dbf, with and without records, one of every field type.
A program opens them with USE and asks for every field with GET; each SayGet
line must carry the type token, length and decimals the writer put in, and
the tables must stay as they were. A FoxPro table from the same writer is
refused as not a dBASE database.

Run by Debian's own /usr/bin/python3 (see debian_python.sh): argument 1 is
the kestrel binary. Exit 77 (skipped) where python3-dbf is missing."""

import datetime
import os
import subprocess
import sys
import tempfile

try:
    import dbf
except ImportError:
    print("SKIP: python3-dbf is not installed (apt-get install python3-dbf)")
    sys.exit(77)

KESTREL = os.path.abspath(sys.argv[1])

# The writer's field definition | the name as the GET line writes it (in the
# case a user might) | what follows the name on the line | type token. The
# length and decimals expected are those the writer reports it wrote.
FIELDS = [
    ("custname C(20)", "custname", ' PICTURE "@!"', "S "),
    ("code C(5)", "CODE", "", "S "),
    ("remarks C(200)", "Remarks", "", "S "),
    ("balance N(10,2)", "BALANCE", "", "R "),
    ("qty N(5,0)", "qty", " RANGE 1,99", "LI"),
    ("lastupdate D", "lastupdate", "", "D "),
    ("active L", "Active", "", "L "),
    ("notes M", "notes", "", "M "),
    ("rate F(12,4)", "rate", "", "F "),
]
RECORD = ("Smith", "A1", "x" * 200, 12.5, 3, datetime.date(2020, 1, 2), True,
          "a memo", 1.25)

# Table name as USE writes it | records.
TABLES = [("cust", [RECORD, RECORD]), ("NoRecs", [])]

HEADER = [
    "{", " ***", None, ' *** "Stripped" by KESTREL V01.00', " ***", "",
    " Modifications:", "",
    " 1.  Modify or remove excess UI template code.",
    " 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)",
    " 3.  Include proper Topaz data structure code.",
    " 4.  Place With ... Do around SayGet section.",
    "", " No further modification clues.", "}", "",
]

failures = []


def check(label, want, got):
    if want != got:
        failures.append(f"{label}:\n  want {want!r}\n  got  {got!r}")


def write_table(directory, name, records, dbf_type="db3", fields=None):
    """The writer names the file in lower case, as tools on Linux do."""
    definitions = "; ".join(d for d, *_ in FIELDS) if fields is None else fields
    table = dbf.Table(os.path.join(directory, name.lower() + ".dbf"), definitions,
                      dbf_type=dbf_type)
    table.open(dbf.READ_WRITE)
    for record in records:
        table.append(record)
    table.close()
    return table


def say_get(row, col, name, rest, token, length, decimals):
    # The name keeps the blank that ends it on the line, then is padded to 10.
    taken = name + " " if rest else name
    return (f"SayGet({col + 1:2d}, {row + 1:2d}, '', _{(taken + ' ' * 10)[:10]}, "
            f"_{token}, {length:3d}, {decimals:3d});")


def run(directory, lines):
    with open(os.path.join(directory, "P.PRG"), "wb") as prg:
        prg.write("".join(line + "\r\n" for line in lines).encode("latin-1"))
    env = dict(os.environ, TERM="dumb", LANG="C")
    done = subprocess.run([KESTREL, "P"], cwd=directory, capture_output=True,
                          env=env, check=False)
    return done.returncode, done.stdout, done.stderr


def snapshot(directory):
    files = {}
    for name in sorted(os.listdir(directory)):
        if name.lower().endswith((".dbf", ".dbt")):
            with open(os.path.join(directory, name), "rb") as f:
                files[name] = f.read()
    return files


def test_every_field_type(directory):
    program, expected = [], []
    for name, records in TABLES:
        table = write_table(directory, name, records)
        program.append(f"USE {name}")
        expected.append(f"Use('{name}', @{name}, SizeOf({name}));")
        for row, (definition, get_name, rest, token) in enumerate(FIELDS):
            field = definition.split()[0]
            _, length, decimals, _ = table.field_info(field)
            program.append(f"@ {row:02d},{row + 10:02d} GET {get_name}{rest}")
            expected.append(say_get(row, row + 10, get_name, rest, token, length, decimals))
    before = snapshot(directory)
    rc, out, err = run(directory, program)
    check("exit code", 0, rc)
    check("standard output", b"", out)
    check("console ends with the summary", True,
          err.endswith(f"{len(program):5d} lines processed.\n".encode()))
    header = [" *** P.PAS" if line is None else line for line in HEADER]
    with open(os.path.join(directory, "P.PAS"), "rb") as pas:
        got = pas.read().decode("latin-1").split("\r\n")
    check("header block", header, got[:16])
    for want, line in zip(expected, got[16:]):
        check("translated line", want, line)
    check("line count", len(expected) + 1, len(got[16:]))
    check("tables unchanged", before, snapshot(directory))


def test_foxpro_table_is_refused(directory):
    write_table(directory, "fox", [], dbf_type="vfp", fields="name C(10)")
    rc, out, err = run(directory, ["USE fox"])
    check("FoxPro: exit code", 210, rc)
    check("FoxPro: standard output", b"", out)
    tail = (f"Program halted.\nError # 210 (Not a dBASE data file)\n"
            f"{os.path.realpath(directory)}/FOX.DBF is not a dBASE database.\n"
            + "-" * 80 + "\n")
    check("FoxPro: report", tail, err.decode("latin-1")[-len(tail):])


def main():
    for test in (test_every_field_type, test_foxpro_table_is_refused):
        with tempfile.TemporaryDirectory() as directory:
            test(directory)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
