#!/usr/bin/env python3
"""Standard output of kestrel-screens and kestrel-survey, through the real
binaries. A pipe whose reader has gone (closed before the run starts, or by
`head -c 10` as it reads) stops only what goes there: the run ends with the
exit code and messages it has with its output thrown away, and writes every
file (the page; the JSON lines, the pages and the translations) byte for
byte as then. Any other failed write there is the run's failure: exit 2 and
a message naming the failure number, for a full disk (/dev/full, 101) and
for a terminal whose other side has closed (EIO, 160: the number a closed
pipe has too). The help text goes the same way.

    standard_output_test.py KESTREL_SCREENS KESTREL_SURVEY EXAMPLES_DIR
"""
import os
import pty
import shutil
import subprocess
import sys
import tempfile

SCREENS, SURVEY, EXAMPLES = (os.path.abspath(a) for a in sys.argv[1:4])
ENV = dict(os.environ, COUNTRY="1", TERM="xterm", LANG="C.UTF-8")
ENV.pop("LC_ALL", None)
failures = []


def check(label, ok, detail=""):
    if not ok:
        failures.append(f"{label} {detail}")


def closed_pipe():
    """The writing end of a pipe whose reader has gone."""
    read, write = os.pipe()
    os.close(read)
    return write


def gone_terminal():
    """A terminal whose other side has closed: writes fail with EIO."""
    master, side = pty.openpty()
    os.close(master)
    return side


def full_disk():
    return os.open("/dev/full", os.O_WRONLY)


def thrown_away():
    return os.open(os.devnull, os.O_WRONLY)


# Standard output read by `head -c 10`, which closes it after 10 bytes.
HEAD = None


def files_of(root):
    """Every file under `root` by its relative path, with its bytes."""
    out = {}
    for folder, _, names in os.walk(root):
        for n in names:
            p = os.path.join(folder, n)
            out[os.path.relpath(p, root)] = open(p, "rb").read()
    return out


def run(work, args, out_kind):
    """The run of `args` in a fresh copy of the examples under `work`, with
    standard output opened by `out_kind` (or HEAD): exit code, standard
    error, the files."""
    tree = os.path.join(work, "t")
    shutil.copytree(EXAMPLES, os.path.join(tree, "app"))
    if out_kind is HEAD:
        proc = subprocess.Popen(args, cwd=os.path.join(tree, "app"), env=ENV,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        head = subprocess.Popen(["head", "-c", "10"], stdin=proc.stdout,
                                stdout=subprocess.DEVNULL)
        proc.stdout.close()
        err = proc.stderr.read()
        code = proc.wait(timeout=120)
        head.wait(timeout=60)
    else:
        fd = out_kind()
        try:
            r = subprocess.run(args, cwd=os.path.join(tree, "app"), env=ENV,
                               stdin=subprocess.DEVNULL, stdout=fd,
                               stderr=subprocess.PIPE, timeout=120)
        finally:
            os.close(fd)
        code, err = r.returncode, r.stderr
    files = files_of(tree)
    shutil.rmtree(tree)
    return code, err, files


def main():
    commands = {
        "kestrel-screens": [SCREENS, "--html", "page.html", "MENU", "MENU.PAS"],
        "kestrel-survey": [SURVEY, "--json", "../s.json", "--html", "../pages",
                           "--out", "../pas", "."],
    }
    with tempfile.TemporaryDirectory() as work:
        for name, args in commands.items():
            want_code, want_err, want_files = run(work, args, thrown_away)
            check(f"{name}: the run decides 1", want_code == 1, str(want_code))
            for kind in (closed_pipe, HEAD):
                code, err, files = run(work, args, kind)
                label = f"{name}, {kind.__name__ if kind else 'head -c 10'}:"
                check(label, code == want_code, f"exit {code}, not {want_code}: {err!r}")
                check(label, err == want_err, f"messages {err!r}, not {want_err!r}")
                check(label, files == want_files,
                      f"files differ: {sorted(set(files) ^ set(want_files))} "
                      f"{[p for p in files if files.get(p) != want_files.get(p)]}")
            for kind, failure in ((full_disk, 101), (gone_terminal, 160)):
                code, err, _ = run(work, args, kind)
                label = f"{name}, {kind.__name__}:"
                check(label, code == 2, f"exit {code}, not 2")
                told = f"{name}: cannot write standard output: ".encode()
                check(label, told in err and f"(failure {failure})".encode() in err, repr(err))
            for kind, code_wanted in ((closed_pipe, 0), (full_disk, 2)):
                code, err, _ = run(work, [args[0], "--help"], kind)
                label = f"{name} --help, {kind.__name__}:"
                check(label, code == code_wanted, f"exit {code}, not {code_wanted}")
                check(label, (err == b"") == (code_wanted == 0), repr(err))
    for f in failures:
        print("FAIL", f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


sys.exit(main())
