#!/usr/bin/env python3
"""Runs every golden case through the real kestrel binary, or makes a case's
expected files anew from what kestrel does now.

  tests/golden/run_cases.py KESTREL               check every case
  tests/golden/run_cases.py KESTREL CASE...       check the cases named
  tests/golden/run_cases.py KESTREL --regenerate [CASE...]

A case is a folder of cases/ (see README.md): the command line in `args`,
optional NAME=value lines in `env`, the files of the run's directory in
`in/`, and in `expected/` the exit code, the console log (standard error),
standard output and every file the run made or changed. A run's directory
is a fresh temporary one; its path is written as <work> in the expected
console and standard output. After the run the directory must hold exactly
the files of in/ and of expected/files/.
"""

import os
import shutil
import subprocess
import sys
import tempfile

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")
WORK_MARK = b"<work>"
TIME_LIMIT = 30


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


def run_case(kestrel, case_dir):
    """The outcome of one run: exit code, console, stdout, files made or changed."""
    inputs = tree(os.path.join(case_dir, "in"))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "TERM": "dumb"}
    for line in read(os.path.join(case_dir, "env")).decode().splitlines():
        if line.strip():
            name, _, value = line.partition("=")
            env[name] = value
    args = read(os.path.join(case_dir, "args")).decode().split()
    work = os.path.realpath(tempfile.mkdtemp(prefix="kestrel-golden."))
    try:
        if os.path.isdir(os.path.join(case_dir, "in")):
            shutil.copytree(os.path.join(case_dir, "in"), work, dirs_exist_ok=True)
        run = subprocess.run([kestrel] + args, cwd=work, env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=TIME_LIMIT)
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


def check(kestrel, name):
    case_dir = os.path.join(CASES, name)
    outcome, changed, gone = run_case(kestrel, case_dir)
    faults = [f"{path} was removed" for path in gone]
    for key, got in outcome.items():
        want = read(os.path.join(case_dir, "expected", key), None)
        if want is None:
            faults.append(f"expected/{key} is missing")
        elif want != got:
            faults.append(f"{key}: {first_difference(want, got)}")
    expected_files = tree(os.path.join(case_dir, "expected", "files"))
    for path in sorted(set(expected_files) | set(changed)):
        if path not in changed:
            faults.append(f"{path} was not made or changed")
        elif path not in expected_files:
            faults.append(f"{path} was made or changed, and no expected/files/{path} says so")
        elif expected_files[path] != changed[path]:
            faults.append(f"{path}: {first_difference(expected_files[path], changed[path])}")
    return faults


def regenerate(kestrel, name):
    case_dir = os.path.join(CASES, name)
    outcome, changed, _ = run_case(kestrel, case_dir)
    expected = os.path.join(case_dir, "expected")
    shutil.rmtree(expected, ignore_errors=True)
    for path, data in list(outcome.items()) + [(os.path.join("files", p), d) for p, d in changed.items()]:
        target = os.path.join(expected, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
    print(f"{name}: expected/ written (exit code {outcome['exit_code'].decode().strip()})")


def main():
    argv = sys.argv[1:]
    if not argv:
        sys.exit(__doc__)
    kestrel = os.path.realpath(argv.pop(0))
    making = "--regenerate" in argv
    names = [a for a in argv if a != "--regenerate"] or sorted(os.listdir(CASES))
    failed = 0
    for name in names:
        if making:
            regenerate(kestrel, name)
            continue
        faults = check(kestrel, name)
        for fault in faults:
            print(f"FAIL {name}: {fault}")
        failed += bool(faults)
    if not making:
        print(f"{len(names) - failed} of {len(names)} golden cases as expected")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
