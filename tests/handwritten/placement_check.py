#!/usr/bin/env python3
"""Checks a free-form translation against the record gen_handwritten wrote
beside its program: each screen statement's call stands on the statement's
first line with the place the record gives, no call stands at another
place, and a decoy line holds no call.

  placement_check.py PROGRAM.PRG PROGRAM.PAS PROGRAM.PLACES [--at-least 0.98]

The Pascal is read by its own small rules (calls at the start of a line,
brace comments skipped), not by the checker of kestrel-screens, so that
the check does not share the translation's reading of dBASE.
Exits 0 when the share in place is at least the bound and nothing is
placed elsewhere, else 1, with the counts and the first faults.
"""

import argparse
import re
import sys

CALL = re.compile(r"^\s*(AT|SayGet|Box)\(\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*(\d+)\s*,\s*(\d+))?")


def dos_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    cut = data.find(b"\x1a")
    if cut >= 0:
        data = data[:cut]
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [line.decode("latin-1") for line in lines]


def without_comments(line):
    return re.sub(r"\{[^}]*\}?", "", line)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("pascal")
    parser.add_argument("places")
    parser.add_argument("--at-least", type=float, default=0.98)
    args = parser.parse_args()

    program, pascal = dos_lines(args.program), dos_lines(args.pascal)
    header = len(pascal) - len(program)
    if header < 0:
        sys.exit(f"{args.pascal}: fewer lines than {args.program}")
    counts = {"in place": 0, "elsewhere": 0, "not translated": 0, "decoys": 0, "decoy calls": 0}
    faults = []
    with open(args.places, encoding="ascii") as f:
        for record in f:
            number, what, *place = record.split()
            line = int(number)
            code = without_comments(pascal[header + line - 1])
            call = CALL.match(code)
            if what == "none":
                counts["decoys"] += 1
                if call:
                    counts["decoy calls"] += 1
                    faults.append(f"line {line}: a decoy became {code.strip()}")
                continue
            want = [int(n) for n in place]
            if call is None or call.group(1) != what:
                counts["not translated"] += 1
                continue
            got = [int(n) for n in call.groups()[1:] if n is not None][: len(want)]
            if got == want:
                counts["in place"] += 1
            else:
                counts["elsewhere"] += 1
                faults.append(f"line {line}: {what} {want} became {code.strip()}")
    statements = counts["in place"] + counts["elsewhere"] + counts["not translated"]
    share = counts["in place"] / statements if statements else 1.0
    print(f"{statements} statements: {counts['in place']} in place ({share:.2%}), "
          f"{counts['elsewhere']} elsewhere, {counts['not translated']} not translated; "
          f"{counts['decoys']} decoys, {counts['decoy calls']} with a call")
    for fault in faults[:20]:
        print("  " + fault)
    ok = share >= args.at_least and counts["elsewhere"] == 0 and counts["decoy calls"] == 0
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
