#!/usr/bin/env python3
"""Runs every golden case through the real binaries of a build, or makes a
case's expected files anew from what the build does now.

  tests/golden/run_cases.py --bin BUILD/src                check every case
  tests/golden/run_cases.py --bin BUILD/src CASE...        check the cases named
  tests/golden/run_cases.py --bin BUILD/src --regenerate [CASE...]

BUILD/src is the build's binary directory: kestrel there, kestrel-screens in
preview/, kestrel-survey in survey/ (a .exe suffix is found too). A case whose
program is not built is skipped with a message. The old form, the path of
the kestrel binary in place of --bin, still works.

A case is a folder of cases/ (see README.md): the program in `program`
(kestrel unless it says otherwise), the command line in `args`, optional
NAME=value lines in `env` (a NAME alone removes it), the files of the run's
directory in `in/` (after a copy of the folder that `in_from` names, if
any), and in `expected/` the exit code, the console log (standard error),
standard output and every file the run made or changed. A run's directory
is a fresh temporary one; its path is written as <work> in the expected
console and standard output. After the run the directory must hold exactly
the files it started with and those of expected/files/.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CASES = os.path.join(ROOT, "tests", "golden", "cases")
WORK_MARK = b"<work>"
TIME_LIMIT = 30
# Where each program lies below the build's binary directory.
PROGRAMS = {
    "kestrel": "kestrel",
    "kestrel-screens": os.path.join("preview", "kestrel-screens"),
    "kestrel-survey": os.path.join("survey", "kestrel-survey"),
}
STREAMS = ("exit_code", "console.log", "stdout")


def tree(root):
    """Relative path -> bytes of every file below root."""
    files = {}
    for dirpath, _, names in os.walk(root):
        for name in names:
            path = os.path.join(dirpath, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = f.read()
    return files


def read(path, default=b""):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return default


def find_program(bin_dir, program):
    """The path of a built program, or None where the build has none."""
    if program not in PROGRAMS:
        raise SystemExit(f"unknown program {program!r}: one of {', '.join(PROGRAMS)}")
    for place in (PROGRAMS[program], os.path.basename(PROGRAMS[program])):
        for suffix in ("", ".exe"):
            path = os.path.join(bin_dir, place + suffix)
            if os.path.isfile(path):
                return path
    return None


class Case:
    """One run: what it starts from, and where its expected outcome is kept."""

    def __init__(self, case_dir):
        self.name = os.path.basename(case_dir)
        self.dir = case_dir
        self.program = read(os.path.join(case_dir, "program"), b"kestrel").decode().strip()
        self.args = read(os.path.join(case_dir, "args")).decode().split()
        self.env = []
        for line in read(os.path.join(case_dir, "env")).decode().splitlines():
            if line.strip():
                name, equals, value = line.partition("=")
                self.env.append((name, value if equals else None))
        in_from = read(os.path.join(case_dir, "in_from")).decode().strip()
        self.sources = [os.path.join(ROOT, in_from)] if in_from else []
        self.sources.append(os.path.join(case_dir, "in"))

    def fill(self, work):
        """Makes the run's directory hold the case's starting files."""
        for source in self.sources:
            if os.path.isdir(source):
                shutil.copytree(source, work, dirs_exist_ok=True)

    def environment(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "TERM": "dumb"}
        for name, value in self.env:
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def expected(self):
        """Stream name -> bytes (None where missing), and the expected files."""
        expected = os.path.join(self.dir, "expected")
        return ({key: read(os.path.join(expected, key), None) for key in STREAMS},
                tree(os.path.join(expected, "files")))

    def write_expected(self, outcome, changed):
        expected = os.path.join(self.dir, "expected")
        shutil.rmtree(expected, ignore_errors=True)
        for path, data in list(outcome.items()) + [(os.path.join("files", p), d) for p, d in changed.items()]:
            target = os.path.join(expected, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)


def run_case(binary, case):
    """The outcome of one run: exit code, console, stdout, files made or changed."""
    work = os.path.realpath(tempfile.mkdtemp(prefix="kestrel-golden."))
    try:
        case.fill(work)
        inputs = tree(work)
        run = subprocess.run([binary] + case.args, cwd=work, env=case.environment(),
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=TIME_LIMIT)
        after = tree(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    changed = {path: data for path, data in after.items() if inputs.get(path) != data}
    gone = sorted(set(inputs) - set(after))
    mark = lambda data: data.replace(work.encode(), WORK_MARK)
    return {
        "exit_code": f"{run.returncode}\n".encode(),
        "console.log": mark(run.stderr),
        "stdout": mark(run.stdout),
    }, changed, gone


def first_difference(want, got):
    at = next((i for i, (a, b) in enumerate(zip(want, got)) if a != b), min(len(want), len(got)))
    return f"first difference at byte {at}: want {want[at:at + 40]!r}, got {got[at:at + 40]!r}"


def check(binary, case):
    outcome, changed, gone = run_case(binary, case)
    faults = [f"{path} was removed" for path in gone]
    streams, expected_files = case.expected()
    for key, got in outcome.items():
        want = streams[key]
        if want is None:
            faults.append(f"expected/{key} is missing")
        elif want != got:
            faults.append(f"{key}: {first_difference(want, got)}")
    for path in sorted(set(expected_files) | set(changed)):
        if path not in changed:
            faults.append(f"{path} was not made or changed")
        elif path not in expected_files:
            faults.append(f"{path} was made or changed, and no expected/files/{path} says so")
        elif expected_files[path] != changed[path]:
            faults.append(f"{path}: {first_difference(expected_files[path], changed[path])}")
    return faults


def regenerate(binary, case):
    outcome, changed, _ = run_case(binary, case)
    case.write_expected(outcome, changed)
    print(f"{case.name}: expected/ written (exit code {outcome['exit_code'].decode().strip()})")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", help="the build's binary directory (BUILD/src)")
    parser.add_argument("--cases", default=CASES, help="the folder of case folders")
    parser.add_argument("--regenerate", action="store_true", help="write the expected files anew")
    parser.add_argument("names", nargs="*", metavar="CASE")
    options = parser.parse_args()
    if options.bin is None:
        # The old form: the kestrel binary first.
        if not options.names or not os.path.isfile(options.names[0]):
            parser.error("--bin BUILD/src is needed")
        options.bin = os.path.dirname(os.path.realpath(options.names.pop(0)))
    options.bin = os.path.realpath(options.bin)
    return options


def main():
    options = arguments()
    names = options.names or sorted(os.listdir(options.cases))
    failed = skipped = 0
    for name in names:
        case = Case(os.path.join(options.cases, name))
        binary = find_program(options.bin, case.program)
        if binary is None:
            print(f"SKIP {name}: {case.program} is not built in {options.bin}")
            skipped += 1
            continue
        if options.regenerate:
            regenerate(binary, case)
            continue
        faults = check(binary, case)
        for fault in faults:
            print(f"FAIL {name}: {fault}")
        failed += bool(faults)
    if not options.regenerate:
        ran = len(names) - skipped
        print(f"{ran - failed} of {ran} golden cases as expected" + (f", {skipped} skipped" if skipped else ""))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
