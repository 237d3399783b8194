#!/usr/bin/env python3
"""Through the real kestrel-screens: a write that fails (strace's fault
injection) ends the run with 2 and a message naming the failure, for the
screens on standard output, for the page and for --help and --version; a
closed pipe (EPIPE) is told apart and ends quietly with the outcome the run
had decided. A read-only copy of the examples is drawn as a writable one, as the
checker opens the tables for reading only; it tells the 5 that kestrel,
which opens them for writing too, would give there. Skipped where strace is
missing or cannot trace.
  write_faults_test.py KESTREL_SCREENS EXAMPLES_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile

BIN, EXAMPLES = os.path.realpath(sys.argv[1]), sys.argv[2]
# errno | the failure the message names
ERRNOS = [
    ("EIO", b"Device write fault (failure 160)"),
    ("EROFS", b"Disk write-protected (failure 150)"),
    ("EACCES", b"File access denied (failure 5)"),
    ("EAGAIN", b"Device write fault (failure 160)"),
    ("ENOMEM", b"Not enough memory (failure 8)"),
    ("EMFILE", b"Too many open files (failure 4)"),
]
failed = False


def check(ok, message):
    global failed
    if not ok:
        failed = True
        print(f"FAIL: {message}", flush=True)


def env():
    e = {k: v for k, v in os.environ.items() if k not in ("LANG", "LANGUAGE", "TERM")
         and not k.startswith("LC_")}
    e.update(LC_ALL="C", COUNTRY="1")
    e["ASAN_OPTIONS"] = "abort_on_error=1:detect_leaks=0"  # no leak checks under ptrace
    return e


def run(args, cwd, inject=None, path=None):
    """(exit, stderr) of a run with its standard output in cwd/out.txt; with
    `inject`, under strace with the writes on `path` failing."""
    trace = ["strace", "-f", "-qq", "-o", "/dev/null", "-P", path, "-e", "inject=" + inject] \
        if inject else []
    with open(os.path.join(cwd, "out.txt"), "wb") as out:
        p = subprocess.run(trace + [BIN] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.PIPE, env=env(), timeout=600)
    return p.returncode, p.stderr


if shutil.which("strace") is None or subprocess.run(
        ["strace", "-qq", "-o", "/dev/null", "true"], stderr=subprocess.DEVNULL).returncode != 0:
    print("SKIP: strace is missing or cannot trace here")
    sys.exit(77)
work = tempfile.mkdtemp(prefix="kestrel-screens-writes.")
names = []  # the read-only copy's files
try:
    shutil.copytree(EXAMPLES, os.path.join(work, "app"))
    app = os.path.join(work, "app")
    out = os.path.join(app, "out.txt")
    part = os.path.join(app, "page.html.kestrel-screens-part")
    for errno_name, failure in ERRNOS:
        inject = f"write:error={errno_name}"
        for args, what in [(["CUSTENT", "CUSTENT.PAS"], b"standard output"),
                           (["--help"], b"standard output"), (["--version"], b"standard output")]:
            code, err = run(args, app, inject, out)
            check(code == 2 and err == b"kestrel-screens: cannot write " + what + b": " +
                  failure + b"\n", f"{' '.join(args)} with {errno_name}: exit {code}, {err!r}")
        code, err = run(["--html", "page.html", "CUSTENT", "CUSTENT.PAS"], app, inject, part)
        check(code == 2 and err.endswith(b"cannot write page.html: " + failure +
                                         b"; no page is written\n"),
              f"the page with {errno_name}: exit {code}, {err!r}")
        check(not os.path.exists(os.path.join(app, "page.html")) and not os.path.exists(part),
              f"the page with {errno_name}: a page or its work file is left")
    # A closed pipe: MENU's GET is drawn otherwise (1), whatever the reader.
    code, err = run(["MENU", "MENU.PAS"], app, "write:error=EPIPE", out)
    check(code == 1 and err == b"", f"a closed pipe: exit {code}, {err!r}")

    # A read-only copy: no write bits, which the file layer holds to for
    # every user, and immutable too where chattr can make it so, which the
    # system refuses writes to even for root.
    shutil.copytree(EXAMPLES, os.path.join(work, "ro"))
    ro = os.path.join(work, "ro")
    names = [os.path.join(ro, n) for n in os.listdir(ro)]
    want = run(["CUSTENT", "CUSTENT.PAS"], app)
    with open(out, "rb") as f:
        want_out = f.read()
    for n in names:
        os.chmod(n, 0o444)
    immutable = shutil.which("chattr") is not None and subprocess.run(
        ["chattr", "+i"] + names, stderr=subprocess.DEVNULL).returncode == 0
    if not immutable:
        print("the read-only copy: by its permission bits alone, chattr +i fails here")
    p = subprocess.run([BIN, "CUSTENT", "CUSTENT.PAS"], cwd=ro, stdin=subprocess.DEVNULL,
                       capture_output=True, env=env(), timeout=600)
    # The screens are drawn whole; the one message is the 5 kestrel itself
    # would give, as it opens the table for writing too.
    told = (b"kestrel-screens: CUSTENT.PRG line 7: Failure to open " + ro.encode() +
            b"/CUSTOMER.DBF [OpenDbf] (failure 5: File access denied)\n")
    check(want == (0, b"") and p.stdout == want_out,
          "the read-only copy: its screens differ from a writable copy's")
    check(p.returncode == 1 and p.stderr == told,
          f"the read-only copy: exit {p.returncode}, {p.stderr[-300:]!r}")
finally:
    if names and shutil.which("chattr"):
        subprocess.run(["chattr", "-i"] + names, stderr=subprocess.DEVNULL)
    shutil.rmtree(work, ignore_errors=True)
print("ok" if not failed else "failed")
sys.exit(1 if failed else 0)
