#!/usr/bin/env python3
r"""Runs every golden case through the real binaries of a build, or makes a
case's expected files anew from what the build does now.

  tests/golden/run_cases.py --bin BUILD/src                check every case and example
  tests/golden/run_cases.py --bin BUILD/src CASE...        check the cases named
  tests/golden/run_cases.py --bin BUILD/src --regenerate [CASE...]
  tests/golden/run_cases.py --bin BUILD/src --cases DIR | --examples DIR [--regenerate] [CASE...]
  tests/golden/run_cases.py --bin WINDOWS/src --same-as LINUX/src --wine-run WINE_RUN PREFIX
                            --cases DIR --examples examples

Without --cases or --examples the cases are those of tests/golden/cases and
the examples of examples/. BUILD/src is the build's binary directory:
kestrel there, kestrel-screens in preview/, kestrel-survey in survey/ (a .exe
suffix is found too). A case whose program is not built is skipped with a
message. The old form, the path of the kestrel binary in place of --bin,
still works.

A case is a folder of cases/ (see README.md): the program in `program`
(kestrel unless it says otherwise), the command line in `args`, optional
NAME=value lines in `env` (a NAME alone removes it), the files of the run's
directory in `in/` (after a copy of the folder that `in_from` names, if
any), and in `expected/` the exit code, the console log (standard error),
standard output and every file the run made or changed. A run's directory
is a fresh temporary one; its path is written as <work> in the expected
console and standard output. After the run the directory must hold exactly
the files it started with and those of expected/files/.

--examples DIR makes a case of every program of DIR (examples/): translated
in a copy of DIR without its .PAS, it must give the checked-in .PAS byte for
byte, exit 0, say nothing on standard output and end its console log with
the summary line; --regenerate writes the .PAS into DIR.

--same-as LINUX/src runs each case twice, through the binary of --bin under
wine (a Windows build) and through the Linux build, in two fresh copies of
the same files: the exit code, console log, standard output and the files
left behind must be the same byte for byte; only how the run's directory is
spelled in a message may differ (Z:\tmp\x\A against /tmp/x/A). A case's
expected/ is not read, a file `read_only` of the case lists the files
made read-only before the run, and a case with a file `differs_on_windows`
(which says why its run is meant to differ) is not compared. The console logs are compared in one
encoding: the code page the Windows build writes a redirected console in
under wine (no console: the ANSI code page of wine's C locale), into which
the log the Linux build writes in C.UTF-8 (where the case names no LC_ALL)
is put, "?" for what it lacks; so is standard output, the screens of
kestrel-screens in ASCII stand-ins where that code page lacks the frame
glyphs.
"""

import argparse
import os
import re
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
    "kestrel-screens": os.path.join("kestrel_screens", "kestrel-screens"),
    "kestrel-survey": os.path.join("kestrel_survey", "kestrel-survey"),
}
STREAMS = ("exit_code", "console.log", "stdout")
SKIPPED = b"77\n"  # the exit code of a test that could not run
# The code page of a redirected console of the Windows build under wine.
WINDOWS_CODE_PAGE = "cp1252"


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
        self.read_only = read(os.path.join(case_dir, "read_only")).decode().split()
        self.differs_on_windows = read(os.path.join(case_dir, "differs_on_windows")).decode().strip()

    def fill(self, work):
        """Makes the run's directory hold the case's starting files."""
        for source in self.sources:
            if os.path.isdir(source):
                shutil.copytree(source, work, dirs_exist_ok=True)
        for name in self.read_only:
            os.chmod(os.path.join(work, name), 0o444)

    def faults_before(self):
        """What is wrong with the case's own files, before any run."""
        return []

    def environment(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "TERM": "dumb"}
        for name, value in self.env:
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def expected(self):
        """Stream name -> bytes (None where missing) or a check that returns a
        fault or None, and the expected files."""
        expected = os.path.join(self.dir, "expected")
        return ({key: read(os.path.join(expected, key), None) for key in STREAMS},
                tree(os.path.join(expected, "files")))

    def write_expected(self, outcome, changed):
        """Writes what a run gave as the case's expected outcome."""
        expected = os.path.join(self.dir, "expected")
        shutil.rmtree(expected, ignore_errors=True)
        for path, data in list(outcome.items()) + [(os.path.join("files", p), d) for p, d in changed.items()]:
            target = os.path.join(expected, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)


def summary_ended(console):
    """The console check of an example: plain lines ending in the summary."""
    if b"\x1b" in console:
        return "the console log holds an escape sequence"
    lines = console.rstrip(b"\n").split(b"\n")
    if not lines[-1].endswith(b" lines processed."):
        return "the console log does not end with the summary line"
    return None


class ExampleCase(Case):
    """An example program: translated in a copy of its folder without its
    .PAS, it gives the checked-in .PAS."""

    def __init__(self, examples, stem):
        self.name = stem
        self.dir = examples
        self.program = "kestrel"
        self.args = [stem]
        self.env = []
        self.sources = [examples]
        self.read_only = []
        self.differs_on_windows = ""
        self.pas = os.path.join(examples, stem + ".PAS")

    def fill(self, work):
        super().fill(work)
        if os.path.exists(os.path.join(work, self.name + ".PAS")):
            os.remove(os.path.join(work, self.name + ".PAS"))

    def faults_before(self):
        if not os.path.isfile(self.pas):
            return [f"no {self.name}.PAS beside {self.name}.PRG; make it with --regenerate"]
        lines = read(os.path.join(self.dir, self.name + ".PRG")).split(b"\n")
        if lines[-1] != b"" or any(not line.endswith(b"\r") for line in lines[:-1]):
            # An editor that saved it with LF line ends would change what it tests.
            return [f"{self.name}.PRG has a line that does not end in CR LF"]
        return []

    def expected(self):
        return ({"exit_code": b"0\n", "console.log": summary_ended, "stdout": b""},
                {self.name + ".PAS": read(self.pas)})

    def write_expected(self, outcome, changed):
        with open(self.pas, "wb") as f:
            f.write(changed.get(self.name + ".PAS", b""))


def run_case(command, case, env, work_mark=lambda work, data: data):
    """The outcome of one run of command + the case's arguments: exit code,
    console, stdout, the files made or changed, the files removed, and every
    file left. The run's directory is written as <work> in the streams;
    work_mark(work) gives other spellings of it."""
    work = os.path.realpath(tempfile.mkdtemp(prefix="kestrel-golden."))
    try:
        case.fill(work)
        inputs = tree(work)
        # Files, not pipes: a wineserver left running would hold a pipe open.
        with tempfile.TemporaryFile() as stdout, tempfile.TemporaryFile() as stderr:
            code = subprocess.run(command + case.args, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                  stdout=stdout, stderr=stderr, timeout=TIME_LIMIT).returncode
            streams = [stream.seek(0) or stream.read() for stream in (stdout, stderr)]
        after = tree(work)
    finally:
        for dirpath, _, names in os.walk(work):
            for name in names:
                os.chmod(os.path.join(dirpath, name), 0o644)
        shutil.rmtree(work, ignore_errors=True)
    changed = {path: data for path, data in after.items() if inputs.get(path) != data}
    gone = sorted(set(inputs) - set(after))
    mark = lambda data: work_mark(work, data.replace(work.encode(), WORK_MARK))
    return {
        "exit_code": f"{code}\n".encode(),
        "console.log": mark(streams[1]),
        "stdout": mark(streams[0]),
    }, changed, gone, after


def windows_mark(work, data):
    r"""Writes the Windows spelling of the run's directory (Z:\tmp\x\A\B)
    as <work>/A/B, as the Linux run spells it."""
    data = data.replace(("Z:" + work.replace("/", "\\")).encode(), WORK_MARK)
    return re.sub(rb"<work>\\[^ ]*", lambda m: m.group().replace(b"\\", b"/"), data)


def first_difference(want, got):
    at = next((i for i, (a, b) in enumerate(zip(want, got)) if a != b), min(len(want), len(got)))
    return f"first difference at byte {at}: want {want[at:at + 40]!r}, got {got[at:at + 40]!r}"


def check(binary, case):
    faults = case.faults_before()
    if faults:
        return faults
    outcome, changed, gone, _ = run_case([binary], case, case.environment())
    faults = [f"{path} was removed" for path in gone]
    streams, expected_files = case.expected()
    for key, got in outcome.items():
        want = streams[key]
        if want is None:
            faults.append(f"expected/{key} is missing")
        elif callable(want):
            faults += filter(None, [want(got)])
        elif want != got:
            faults.append(f"{key}: {first_difference(want, got)}")
    for path in sorted(set(expected_files) | set(changed)):
        if path not in changed:
            faults.append(f"{path} was not made or changed")
        elif path not in expected_files:
            faults.append(f"{path} was made or changed, and the case expects no such file")
        elif expected_files[path] != changed[path]:
            faults.append(f"{path}: {first_difference(expected_files[path], changed[path])}")
            if expected_files[path].replace(b"\r", b"") == changed[path].replace(b"\r", b""):
                faults.append(f"{path}: only the line ends differ")
    return faults


def in_windows_code_page(log):
    """The Linux build's UTF-8 console log as the Windows build writes it."""
    try:
        return log.decode("utf-8").encode(WINDOWS_CODE_PAGE, "replace")
    except UnicodeDecodeError as error:
        return b"(the Linux log is not UTF-8: %s)" % str(error).encode()


# The other glyphs of code page 437 and their stand-ins, in cp437.cc's order.
OTHER_GLYPHS = ("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°√ⁿ²"
                "\u00a0☺☻♥♦♣♠◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂")
OTHER_STAND_INS = ("CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao~--%%!<>asGpSsutFOOd8fen=+><||/~ovn2 "
                   "oo****ooooo***><|!PS-|^v><+-^v^")


def ascii_stand_in(glyph):
    """What the screens show for a glyph where the code page lacks the frame
    glyphs, as src/platform/codepage/cp437.cc's AsciiStandIn has it."""
    cp = ord(glyph)
    if 0x20 <= cp < 0x7F or glyph == "\n":
        return glyph
    if cp in (0x2500, 0x2550):
        return "-"
    if cp in (0x2502, 0x2551):
        return "|"
    if 0x2500 < cp < 0x2580:
        return "+"
    if 0x2580 <= cp <= 0x2593 or cp == 0x25A0:
        return "#"
    if cp in (0x00B7, 0x2219, 0x2022):
        return "."
    at = OTHER_GLYPHS.find(glyph)
    return "*" if at < 0 else OTHER_STAND_INS[at]


def in_windows_screens(screens):
    """The Linux build's UTF-8 screens as the Windows build writes them: in
    its code page, or in ASCII stand-ins where that lacks the frame glyphs."""
    try:
        "\u2550\u2551\u2554".encode(WINDOWS_CODE_PAGE)
        return in_windows_code_page(screens)
    except UnicodeEncodeError:
        return "".join(map(ascii_stand_in, screens.decode("utf-8", "replace"))).encode()


def same_as_linux(exe, linux, wine, case):
    """The faults of a Windows run that is not the Linux run."""
    env = {name: value for name, value in os.environ.items() if name != "COUNTRY"}
    env.update(case.environment())
    env["PATH"] = os.environ.get("PATH", env["PATH"])
    linux_env = dict(env)
    if "LC_ALL" not in {name for name, _ in case.env}:
        linux_env["LC_ALL"] = "C.UTF-8"
    want, _, _, want_files = run_case([linux], case, linux_env)
    want["console.log"] = in_windows_code_page(want["console.log"])
    # Standard output is written as the console is: the screens of
    # kestrel-screens and the rows of kestrel-survey in the same code page.
    want["stdout"] = (in_windows_screens if case.program == "kestrel-screens"
                      else in_windows_code_page)(want["stdout"])
    got, _, _, got_files = run_case(wine + [exe], case, env, windows_mark)
    if got["exit_code"] == SKIPPED and got["stdout"].startswith(b"SKIP"):
        print(got["stdout"].decode().strip())  # no wine
        sys.exit(77)
    faults = [f"{key} differs (Linux, then Windows): {first_difference(want[key], got[key])}"
              for key in STREAMS if want[key] != got[key]]
    for path in sorted(set(want_files) | set(got_files)):
        if want_files.get(path) != got_files.get(path):
            faults.append(f"{path} differs: " + first_difference(want_files.get(path, b"(none)"),
                                                                 got_files.get(path, b"(none)")))
    if isinstance(case, ExampleCase) and got_files.get(case.name + ".PAS") != read(case.pas):
        faults.append(f"the output is not the checked-in {case.name}.PAS")
    return faults


def regenerate(binary, case):
    outcome, changed, _, _ = run_case([binary], case, case.environment())
    case.write_expected(outcome, changed)
    print(f"{case.name}: expected outcome written (exit code {outcome['exit_code'].decode().strip()})")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", help="the build's binary directory (BUILD/src)")
    parser.add_argument("--cases", action="append", help="a folder of case folders")
    parser.add_argument("--examples", help="a folder of example programs with their .PAS")
    parser.add_argument("--regenerate", action="store_true", help="write the expected files anew")
    parser.add_argument("--same-as", metavar="LINUX_BIN", help="compare with the Linux build's binaries")
    parser.add_argument("--wine-run", nargs=2, metavar=("WINE_RUN", "PREFIX"),
                        help="how the Windows binaries are run")
    parser.add_argument("names", nargs="*", metavar="CASE")
    options = parser.parse_args()
    if options.same_as and (options.regenerate or not options.wine_run):
        parser.error("--same-as needs --wine-run and makes no expected files")
    if options.bin is None:
        # The old form: the kestrel binary first.
        if not options.names or not os.path.isfile(options.names[0]):
            parser.error("--bin BUILD/src is needed")
        options.bin = os.path.dirname(os.path.realpath(options.names.pop(0)))
    options.bin = os.path.realpath(options.bin)
    if options.wine_run:
        options.wine_run = [os.path.realpath(path) for path in options.wine_run]
    if options.cases is None and options.examples is None:
        options.cases, options.examples = [CASES], os.path.join(ROOT, "examples")
    return options


def cases(options):
    """Every case the options name, folders first, then the examples."""
    found = [Case(os.path.join(folder, name)) for folder in options.cases or []
             for name in sorted(os.listdir(folder))]
    if options.examples:
        examples = os.path.realpath(options.examples)
        found += [ExampleCase(examples, name[:-4]) for name in sorted(os.listdir(examples))
                  if name.endswith(".PRG")]
    if options.names:
        unknown = set(options.names) - {case.name for case in found}
        if unknown:
            raise SystemExit(f"no such case: {', '.join(sorted(unknown))}")
        found = [case for case in found if case.name in options.names]
    return found


def main():
    options = arguments()
    chosen = cases(options)
    failed = skipped = 0
    for case in chosen:
        binary = find_program(options.bin, case.program)
        linux = find_program(os.path.realpath(options.same_as), case.program) if options.same_as else ""
        if binary is None or linux is None:
            where = options.bin if binary is None else options.same_as
            hint = " (the Linux build to compare with; cmake -DKESTREL_LINUX_BIN=DIR names another)"
            print(f"SKIP {case.name}: {case.program} is not built in {where}"
                  + (hint if binary is not None else ""))
            skipped += 1
            continue
        if options.regenerate:
            regenerate(binary, case)
            continue
        if options.same_as and case.differs_on_windows:
            print(f"SKIP {case.name}: not compared with Linux: {case.differs_on_windows}")
            skipped += 1
            continue
        faults = (same_as_linux(binary, linux, options.wine_run, case) if options.same_as
                  else check(binary, case))
        for fault in faults:
            print(f"FAIL {case.name}: {fault}")
        failed += bool(faults)
    if not options.regenerate:
        ran = len(chosen) - skipped
        print(f"{ran - failed} of {ran} cases as expected" + (f", {skipped} skipped" if skipped else ""))
        if ran == 0 and skipped:
            sys.exit(77)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
