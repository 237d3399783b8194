#!/usr/bin/env python3
"""Each program's outcome in the survey equals a run of kestrel on it alone,
in its own folder: exit code, failure number, line and console message;
and with --out each translation is byte for byte the file kestrel writes in
place. Checked over the examples and a generated folder that mixes
complete programs, every failure kind and missing tables, with COUNTRY
unset and set to a decimal-comma country.

    same_as_kestrel_test.py KESTREL KESTREL_SURVEY EXAMPLES_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import survey_lib  # noqa: E402

KESTREL, SURVEY, EXAMPLES = (os.path.abspath(a) for a in sys.argv[1:4])
failures = []


def check(label, want, got):
    if want != got:
        failures.append(f"{label}:\n  kestrel {want!r}\n  survey  {got!r}")


def read_or_none(path):
    return open(path, "rb").read() if os.path.isfile(path) else None


def kestrel_alone(root, rel, env):
    """Kestrel run in the program's folder, in a copy of the whole tree (so
    that its output is its own and tables above it are found): exit code,
    line, console message, output bytes or None."""
    work = tempfile.mkdtemp()
    try:
        tree = os.path.join(work, "f")
        shutil.copytree(root, tree, symlinks=True)
        copy, name = os.path.split(os.path.join(tree, rel))
        out_name = name[: name.index(".") + 1] + "PAS"
        out_path = os.path.join(copy, out_name)
        before = read_or_none(out_path)
        r = subprocess.run([KESTREL, name], cwd=copy, env=env, capture_output=True, timeout=60)
        console = r.stderr.decode("utf-8", "replace").split("\n")
        output = read_or_none(out_path)
        # A file in the output's place that kestrel refused is no translation.
        if before is not None and output == before:
            output = None
        # The console's last rows: the count, then the report or the summary.
        if "Program halted." in console:
            at = console.index("Program halted.")
            message = console[at + 1] + " " + console[at + 2]
            line = int(console[at - 1].split()[0]) if console[at - 1].strip() else 0
        elif r.stdout.startswith(b"Runtime error"):
            message = r.stdout.decode().strip()
            counts = [l for l in console[4:] if l.strip().isdigit()]
            line = int(counts[-1]) if counts else 0
        else:
            summary = [l for l in console if l.endswith(" lines processed.")][-1]
            message = "complete"
            line = int(summary.split()[0])
        # The messages name the copy's folder: name the original's instead.
        message = message.replace(tree, root)
        return r.returncode, line, message, output
    finally:
        shutil.rmtree(work)


def survey(root, env):
    work = tempfile.mkdtemp()
    out, js = os.path.join(work, "out"), os.path.join(work, "s.json")
    r = subprocess.run([SURVEY, "--out", out, "--json", js, root], env=env,
                       capture_output=True, timeout=300)
    header, *rows, last = [json.loads(l) for l in open(js, encoding="utf-8")]
    if header.get("generator") != "kestrel-survey":
        sys.exit(f"{js}: the first record is not the survey's header: {header}")
    if "totals" not in last or last["totals"]["programs"] != sum(
            row["kind"] == "program" for row in rows):
        sys.exit(f"{js}: the last record does not give the totals of the rows: {last}")
    return r, rows, out, work


def compare(root, env, label):
    before = snapshot(root)
    r, rows, out, work = survey(root, env)
    try:
        check(f"{label}: the folder is left as it was", before, snapshot(root))
        programs = [row for row in rows if row["kind"] == "program"]
        if not programs:
            failures.append(f"{label}: no program surveyed")
        for row in programs:
            name = os.path.basename(row["path"])
            code, line, message, output = kestrel_alone(root, row["path"], env)
            check(f"{label} {row['path']} exit code", code, row["exit_code"])
            check(f"{label} {row['path']} line", line, row["line"])
            check(f"{label} {row['path']} message", message, row["outcome"])
            failure = 0 if code == 0 else int(message.split("#")[1].split("(")[0]) \
                if "#" in message else int(message.split()[2])
            check(f"{label} {row['path']} failure number", failure, row["failure"])
            mine = os.path.join(out, os.path.dirname(row["path"]),
                                name[: name.index(".") + 1] + "PAS")
            got = open(mine, "rb").read() if os.path.isfile(mine) else None
            check(f"{label} {row['path']} translation", output, got)
        want_exit = 0 if all(row["clean"] for row in rows) else 1
        check(f"{label}: survey exit code", want_exit, r.returncode)
        paths = [row["path"] for row in rows]
        check(f"{label}: rows in path order", sorted(paths, key=lambda p: p.split("/")), paths)
    finally:
        shutil.rmtree(work)


def refused_outputs(root):
    """Programs whose output kestrel refuses: a table in its place, the
    program itself by a link, and a USE that leads to the output."""
    survey_lib.write(os.path.join(root, "TABOUT.PRG"), survey_lib.dos("* x", "@ 01,01 SAY \"t\""))
    survey_lib.write(os.path.join(root, "TABOUT.PAS"), survey_lib.dbf())
    survey_lib.write(os.path.join(root, "SELFUSE.PRG"),
                     survey_lib.dos("* x", "USE SELFUSE.PAS", "@ 01,01 GET CUSTNO"))
    survey_lib.write(os.path.join(root, "LINKED.PRG"), survey_lib.dos("* linked"))
    os.symlink("LINKED.PRG", os.path.join(root, "LINKED.PAS"))


def snapshot(root):
    found = {}
    for d, dirs, files in os.walk(root):
        for f in files:
            p = os.path.join(d, f)
            if os.path.isfile(p):
                found[os.path.relpath(p, root)] = open(p, "rb").read()
    return found


def main():
    base = dict(os.environ, LC_ALL="C", TERM="dumb")
    base.pop("COUNTRY", None)
    with tempfile.TemporaryDirectory() as tmp:
        examples = os.path.join(tmp, "examples")
        shutil.copytree(EXAMPLES, examples)
        for f in os.listdir(examples):
            if f.upper().endswith(".PAS"):
                os.remove(os.path.join(examples, f))
        compare(examples, base, "examples")
        mixed = os.path.join(tmp, "mixed")
        survey_lib.mixed_folder(mixed, copies=2)
        compare(mixed, base, "mixed")
        compare(mixed, dict(base, COUNTRY="49"), "mixed, COUNTRY=49")
        refused = os.path.join(tmp, "refused")
        refused_outputs(refused)
        compare(refused, base, "outputs kestrel refuses")
        if os.geteuid() != 0:
            locked = os.path.join(mixed, "app00", "LOCKED.PRG")
            survey_lib.write(locked, survey_lib.dos("* locked"))
            os.chmod(locked, 0)
            compare(mixed, base, "mixed, unreadable program")
    for f in failures:
        print("FAIL", f)
    print("ok" if not failures else f"{len(failures)} differences")
    return 1 if failures else 0


sys.exit(main())
