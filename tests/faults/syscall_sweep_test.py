#!/usr/bin/env python3
"""System-call fault sweep of the real binary: for a small program with a
table and for a program of several read and write blocks, the Nth call of
each file-related system call that a run makes is made to fail, for every
N the run reaches and for each of a handful of errors (EINTR among them),
with strace's fault injection. Every run must keep the invariants:

- it ends by itself (no signal), and the input and the table keep their bytes;
- the output, where there is one, is a byte prefix of the fault-free run's;
- exit 0 only for the whole output and the summary, with nothing on
  standard output; any other exit code is that of the run-time error line
  on standard output or of the report window on the console (or the
  loader's own 127 before the run's first step);
- after a failed write of the output, the console's last count names the
  line whose bytes did not all reach it;
- a call cut short by EINTR is made again: the run completes.

Prints how many injections were made and how many held. Under the
sanitizer build only the calls on the run's own files are failed. Skipped
where strace is missing or cannot trace."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hostile"))
import hostile as h  # noqa: E402

SYSCALLS = ["openat", "read", "pread64", "write", "close", "newfstatat", "fstat", "statx",
            "getcwd", "getdents64", "ftruncate", "flock"]
ERRORS = ["EINTR", "EIO", "ENOSPC", "EACCES", "ENOMEM"]
WORKERS = min(6, os.cpu_count() or 1)
HEADER_LINES = 16

if shutil.which("strace") is None:
    h.skip("strace is not installed")
probe = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "true"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
if probe.returncode != 0:
    h.skip("strace cannot trace here: " + probe.stderr.decode(errors="replace")[:200])

TABLE = h.dbase3([(b"CUSTNAME", b"C", 30, 0), (b"BALANCE", b"N", 10, 2)])
PROGRAMS = {
    "table": b"USE CUST\r\n@ 05,10 GET CUSTNAME\r\n@ 06,10 GET BALANCE\r\n"
             b"@ 07,10 SAY \"hi\"\r\n* note\r\n",
    "blocks": b"".join(b'@ %02d,10 SAY "Line %06d"\r\n' % (i % 24, i) for i in range(150_000)),
}
# Over the output of an earlier run, the output's open has every step: it is
# read and cut. Until it is cut, the earlier output stays whole.
PROGRAMS["over an earlier output"] = PROGRAMS["table"]
EARLIER = {"over an earlier output": b"{ an earlier run's output }\r\n"}


def setup(directory, program, earlier=None):
    os.makedirs(directory, exist_ok=True)
    for name in os.listdir(directory):
        os.remove(os.path.join(directory, name))
    h.write(os.path.join(directory, "P.PRG"), program)
    h.write(os.path.join(directory, "CUST.DBF"), TABLE)
    if earlier is not None:
        h.write(os.path.join(directory, "P.PAS"), earlier)


def traced(directory, inject=None, trace_file=None):
    cmd = ["strace", "-f", "-qq", "-o", trace_file or "/dev/null"]
    if h.SANITIZED:
        # The sanitizer runtime makes file calls of its own (its maps, its
        # report), which are no part of the run: only the calls on the
        # run's own files are made to fail.
        for name in ("P.PRG", "P.PAS", "CUST.DBF"):
            cmd += ["-P", name, "-P", os.path.join(os.path.realpath(directory), name)]
        cmd += ["-P", os.path.realpath(directory)]
    if inject:
        cmd += ["-e", "trace=" + inject.split(":")[0], "-e", "inject=" + inject]
    else:
        cmd += ["-e", "trace=" + ",".join(SYSCALLS)]
    p = subprocess.run(cmd + [h.KESTREL, "P"], cwd=directory, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=h.traced_environment(),
                       timeout=h.HANG_GUARD_S)
    return h.Result(p.returncode, p.stdout, p.stderr)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def last_count(console):
    counts = re.findall(rb"^ *(\d+)$", console, re.M)
    return int(counts[-1]) if counts else None


def problems(r, directory, program, full, syscall, earlier=None):
    """What breaks the invariants in one run (empty when they held)."""
    found = []
    if r.rc < 0:
        return [f"ended by signal {-r.rc}"]
    if read(os.path.join(directory, "P.PRG")) != program:
        found.append("the input changed")
    if read(os.path.join(directory, "CUST.DBF")) != TABLE:
        found.append("the table changed")
    out = read(os.path.join(directory, "P.PAS"))
    if out is not None and not full.startswith(out) and out != earlier:
        found.append("the output is neither a prefix of the fault-free output nor the earlier one")
    line = re.match(rb"Runtime error (\d{3}) at ([0-9A-F]{4}):([0-9A-F]{4})\.\r\n\Z", r.out)
    shown = h.report(r)
    if r.rc == 0:
        if out != full or not r.err.endswith(b" lines processed.\n") or r.out:
            found.append("exit 0 without the whole output and the summary")
    elif r.rc == 127 and b"Kestrel" not in r.err:
        pass  # the loader could not start the program
    elif line:
        if int(line.group(1)) != r.rc:
            found.append(f"exit {r.rc} after the line {r.out!r}")
        if line.group(3) == b"016A" and out is not None:
            want = max(0, out.count(b"\r\n") - HEADER_LINES + 1)
            got = last_count(r.err)
            if got != want and not (want == 0 and got is None):
                found.append(f"count shown {got}, the failed line is {want}")
    elif shown is not None and shown[0] is not None:
        if h.exit_code_for(shown[0]) != r.rc:
            found.append(f"exit {r.rc} after report {shown[0]}")
    elif r.out or syscall != "write":
        # Only a failed write of the run-time error line itself leaves none.
        found.append(f"exit {r.rc} without its run-time error line or report: {r.out!r}")
    return found


def one(job):
    name, syscall, when, error, directory = job
    program = PROGRAMS[name]
    setup(directory, program, EARLIER.get(name))
    trace = os.path.join(directory, "..", os.path.basename(directory) + ".trace")
    r = traced(directory, f"{syscall}:error={error}:when={when}", trace)
    with open(trace, "rb") as f:
        injected = f.read().count(b"(INJECTED)")
    os.remove(trace)
    found = problems(r, directory, program, FULL[name], syscall, EARLIER.get(name))
    if error == "EINTR" and injected and r.rc != 0 and not (r.rc == 127 and b"Kestrel" not in r.err):
        found.append("a call cut short by EINTR was not made again")
    label = f"{name}: {syscall} call {when} fails with {error}"
    return label, injected, found, r


# The fault-free runs: their output, and how many calls of each kind they make.
FULL, CALLS = {}, {}
for name, program in PROGRAMS.items():
    directory = os.path.join(h.WORK, name.replace(" ", "_") + "-clean")
    setup(directory, program, EARLIER.get(name))
    trace = os.path.join(h.WORK, name.replace(" ", "_") + ".trace")
    r = traced(directory, trace_file=trace)
    h.check(r.rc == 0, f"{name}: the fault-free run: {r.describe()}")
    FULL[name] = read(os.path.join(directory, "P.PAS"))
    with open(trace, "rb") as f:
        text = f.read().decode("latin-1")
    CALLS[name] = {s: len(re.findall(rf"^\d+ +{s}\(", text, re.M)) for s in SYSCALLS}

jobs = []
for name in PROGRAMS:
    for syscall in SYSCALLS:
        for when in range(1, CALLS[name][syscall] + 1):
            for error in ERRORS:
                jobs.append((name, syscall, when, error))
jobs = [job + (os.path.join(h.WORK, f"w{i}"),) for i, job in enumerate(jobs)]

made = held = 0
with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
    for label, injected, found, r in pool.map(one, jobs):
        if not injected:
            continue
        made += 1
        if h.check(not found, f"{label}: {'; '.join(found)}; {r.describe()}"):
            held += 1
for job in jobs:
    shutil.rmtree(job[4], ignore_errors=True)
print(f"calls per fault-free run: {CALLS}")
print(f"{len(jobs)} runs, {made} injections made, {held} held")
h.finish()
