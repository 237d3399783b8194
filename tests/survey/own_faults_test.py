#!/usr/bin/env python3
"""The survey's own faults kept apart from the programs', through the real
binary: a full disk under --out (a small tmpfs, where mount is allowed) and
failed writes and looks made by strace's fault injection end the survey
with 2 and one message naming the failure, no program reported as failed,
no part of a file left and the older files as they were; a second survey on
the same --out is refused while the first runs; a link to / is listed, not
walked; memory limits (ulimit -v) end it by itself, never by a signal; and
20,000 programs of one folder are every one surveyed, the folder listed a
fixed number of times however many programs it holds.

    own_faults_test.py KESTREL_SURVEY
"""
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import survey_lib  # noqa: E402

SURVEY = os.path.abspath(sys.argv[1])
failures = []
skipped = []


def check(label, ok, detail=""):
    if not ok:
        failures.append(f"{label} {detail}")


def run(args, limit_kb=None, timeout=300, prefix=()):
    def limit():
        if limit_kb is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_kb * 1024, limit_kb * 1024))
    env = dict(os.environ)
    if prefix:
        # LeakSanitizer cannot work under ptrace.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return subprocess.run([*prefix, SURVEY, *args], stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout,
                          preexec_fn=limit, env=env)


def programs(folder, count, body=None):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        survey_lib.write(os.path.join(folder, "P%05d.PRG" % i),
                         body or survey_lib.dos("* program %d" % i, '@ 01,01 SAY "x"'))


def parts_left(*trees):
    return [os.path.join(d, n) for t in trees if os.path.isdir(t)
            for d, _, names in os.walk(t) for n in names if n.endswith(".kestrel-part")]


def own_failure_checks(label, p, told_file, failure, trees):
    """Exit 2, one message naming the file and the failure, no program failed."""
    err = p.stderr.decode(errors="replace")
    check(label + ": exit 2", p.returncode == 2, str(p.returncode) + " " + err)
    check(label + ": one message naming the file and the failure",
          err.count("\n") == 1 and told_file in err and f"(failure {failure})" in err, err)
    check(label + ": no program reported as failed", b"Runtime error" not in p.stdout,
          p.stdout[-300:].decode(errors="replace"))
    check(label + ": no part of a file left", not parts_left(*trees), str(parts_left(*trees)))


def full_tmpfs(tmp):
    app = os.path.join(tmp, "fullapp")
    # Programs of 4 KB: their translations fill 256 KB well before the end.
    programs(app, 200, survey_lib.dos(*['@ 01,01 SAY "%s"' % ("x" * 60)] * 60))
    out = os.path.join(tmp, "small")
    os.makedirs(out)
    mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", out],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if mount.returncode != 0:
        skipped.append("a full tmpfs: mount is not allowed here (" +
                       mount.stderr.decode(errors="replace").strip()[:120] + ")")
        return
    try:
        survey_lib.write(os.path.join(out, "P00199.PAS"), b"{ older translation }")
        p = run(["--jobs", "4", "--out", out, app])
        own_failure_checks("full tmpfs", p, out + "/", 101, [out])
        with open(os.path.join(out, "P00199.PAS"), "rb") as f:
            check("full tmpfs: the older translation kept", f.read() == b"{ older translation }")
        empty = [n for n in os.listdir(out) if n.endswith(".PAS")
                 and os.path.getsize(os.path.join(out, n)) == 0]
        check("full tmpfs: no empty translation left", not empty, str(empty[:5]))
    finally:
        subprocess.run(["umount", out])


def injected(tmp):
    if shutil.which("strace") is None:
        skipped.append("the injected faults: strace is not installed")
        return
    probe = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if probe.returncode != 0:
        skipped.append("the injected faults: strace cannot trace here")
        return
    app = os.path.join(tmp, "injapp")
    programs(app, 3)
    out = os.path.join(tmp, "injout")
    json = os.path.join(tmp, "inj.json")
    older = b'{"generator":"kestrel-survey","version":"01.00"}\n{"path":"OLD"}\n'
    cases = [
        # (label, traced path, injection, args, the file told, failure)
        ("a full disk under --out", out + "/P00001.PAS.kestrel-part", "write:error=ENOSPC",
         ["--out", out], out + "/P00001.PAS", 101),
        ("a failed close under --out", out + "/P00001.PAS.kestrel-part", "close:error=EIO",
         ["--out", out], out + "/P00001.PAS", 160),
        ("a full disk under the JSON file", json + ".kestrel-part", "write:error=ENOSPC",
         ["--json", json], json, 101),
    ]
    for label, path, inject, args, told, failure in cases:
        shutil.rmtree(out, ignore_errors=True)
        survey_lib.write(os.path.join(out, "P00001.PAS"), b"{ older }")
        survey_lib.write(json, older)
        p = run(["--jobs", "1", *args, app], prefix=["strace", "-f", "-qq", "-o", "/dev/null",
                                                     "-P", path, "-e", "inject=" + inject])
        own_failure_checks(label, p, told, failure, [out, tmp])
        with open(os.path.join(out, "P00001.PAS"), "rb") as f:
            check(label + ": the older translation kept", f.read() == b"{ older }")
        with open(json, "rb") as f:
            check(label + ": the older JSON kept", f.read() == older)
    # A folder that cannot be looked at is not "not found".
    p = run([app], prefix=["strace", "-f", "-qq", "-o", "/dev/null", "-P", app,
                           "-e", "inject=newfstatat:error=EIO:when=1"])
    err = p.stderr.decode(errors="replace")
    check("EIO on the folder: exit 2", p.returncode == 2, str(p.returncode))
    check("EIO on the folder: the failure named, not 'not found'",
          "not found" not in err and re.search(r"\(failure \d+\)", err) is not None, err)


def two_at_once(tmp, big):
    out = os.path.join(tmp, "shared")
    for _ in range(3):
        shutil.rmtree(out, ignore_errors=True)
        first = subprocess.Popen([SURVEY, "--out", out, big], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        lock = os.path.join(out, ".kestrel-survey-lock")
        while not os.path.exists(lock) and first.poll() is None:
            time.sleep(0.01)
        second = run(["--out", out, big])
        running = first.poll() is None
        rows, err = first.communicate(timeout=300)
        if not running:
            continue  # the first ended too soon to tell: again
        check("two at once: the second refused with 2", second.returncode == 2,
              str(second.returncode))
        check("two at once: the second says another survey writes there",
              b"another survey writes in" in second.stderr and b"(failure 32)" in second.stderr,
              second.stderr.decode(errors="replace"))
        check("two at once: the second showed no row", second.stdout == b"")
        check("two at once: the first is whole", first.returncode == 0 and
              b"Runtime error" not in rows and err == b"", f"{first.returncode} {err!r}")
        return
    skipped.append("two at once: the first survey ended before the second began, three times")


def link_to_root(tmp):
    app = os.path.join(tmp, "linked")
    programs(app, 2)
    os.symlink("/", os.path.join(app, "machine"))
    p = run([app], timeout=60)
    check("a link to /: the survey ends with its rows", p.returncode == 1,
          str(p.returncode) + p.stderr.decode(errors="replace"))
    check("a link to /: listed, not followed",
          b"machine: not surveyed: link to a folder outside the surveyed one" in p.stdout,
          p.stdout.decode(errors="replace"))
    # Rows of two programs and the link, nothing else.
    rows = [line for line in p.stdout.split(b"\n") if re.match(rb"[^ :]+: (complete|not surveyed|error)", line)]
    check("a link to /: nothing of / surveyed", len(rows) == 2 + 1,
          p.stdout.decode(errors="replace")[:400])


def memory_bands(tmp):
    if os.environ.get("KESTREL_SANITIZED") == "1":
        skipped.append("the memory limits: the sanitizer's runtime needs more address space")
        return
    app = os.path.join(tmp, "memapp")
    survey_lib.mixed_folder(app, copies=4)
    pages = os.path.join(tmp, "mempages")
    for limit in range(20_000, 320_000, 20_000):
        p = run(["--jobs", "8", "--html", pages, "--out", pages + "-pas", app], limit_kb=limit)
        check(f"ulimit -v {limit}: ends by itself", p.returncode in (1, 2),
              str(p.returncode) + " " + p.stderr.decode(errors="replace")[-300:])
        if p.returncode == 2:
            check(f"ulimit -v {limit}: a message naming its failure",
                  re.search(rb"\(failure \d+\)\n$", p.stderr) is not None, repr(p.stderr[-200:]))
        check(f"ulimit -v {limit}: no part left", not parts_left(pages, pages + "-pas"),
              str(parts_left(pages, pages + "-pas")[:3]))


def many_in_one_folder(tmp, big):
    json = os.path.join(tmp, "big.json")
    p = run(["--json", json, big])
    check("20,000 programs: exit 0", p.returncode == 0, p.stderr.decode(errors="replace"))
    with open(json, "rb") as f:
        records = f.read().splitlines()[1:]
    clean = [r for r in records if b'"kind":"program"' in r and b'"clean":true' in r]
    check("20,000 programs: every one a clean row", len(clean) == 20_000, str(len(clean)))
    if shutil.which("strace") is None:
        skipped.append("the listings of one folder: strace is not installed")
        return
    # The folder is listed by the walk alone, however many programs it holds.
    for count in (200, 2000):
        folder = os.path.join(tmp, "count%d" % count)
        programs(folder, count, survey_lib.dos("USE NOSUCH"))
        trace = os.path.join(tmp, "trace%d" % count)
        subprocess.run(["strace", "-f", "-qq", "-o", trace, "-e", "trace=openat", SURVEY,
                        folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(trace, errors="replace") as f:
            listed = sum(1 for line in f if "O_DIRECTORY" in line and folder in line)
        check(f"{count} programs: the folder listed once", listed == 1, str(listed))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        big = os.path.join(tmp, "big")
        programs(big, 20_000)
        many_in_one_folder(tmp, big)
        two_at_once(tmp, big)
        link_to_root(tmp)
        full_tmpfs(tmp)
        injected(tmp)
        memory_bands(tmp)
    for s in skipped:
        print("SKIP (part): " + s)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        sys.exit(1)
    print("ok")


main()
