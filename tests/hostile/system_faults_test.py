#!/usr/bin/env python3
"""The run against a hostile system rather than hostile input: failed and
interrupted system calls (made with strace's fault injection), resource
limits and signals. Whatever fails, the input keeps its bytes, the output
is a byte prefix of the fault-free run's, the run ends by itself with a
defined exit code, and the console's last count names the line whose bytes
did not reach the output.

The strace cases are skipped where strace is missing or cannot trace."""
import os
import re
import resource
import shutil
import signal
import subprocess

import hostile as h

SMALL = b"USE CUST\r\n@ 05,10 GET CUSTNAME\r\n@ 06,10 SAY \"hi\"\r\n* note\r\n"
CUST = h.dbase3([(b"CUSTNAME", b"C", 30, 0)])


def small_case(label):
    h.case_dir(label)
    h.write("SMALL.PRG", SMALL)
    h.write("CUST.DBF", CUST)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def limited(resource_id, value):
    return lambda: resource.setrlimit(resource_id, (value, value))


def failed_line(output, header_lines=16):
    """The line whose bytes did not all reach `output` (0 in the header)."""
    return max(0, output.count(b"\r\n") - header_lines + 1)


small_case("fault free")
h.run([b"SMALL"])
SMALL_PAS = read("SMALL.PAS")
h.check(SMALL_PAS.endswith(b"{* note}\r\n"), "the fault-free run of SMALL")

# --- File-size limits: the write fails with its error, no SIGXFSZ --------
# label | arguments | file-size limit in bytes | stderr goes to a file
XFSZ_CASES = [
    ("output of a small program", [b"SMALL"], 0, False),
    ("console to a capped log", [b"SMALL"], 0, True),
]
for label, args, limit, log in XFSZ_CASES:
    small_case(label)
    err = open("console.log", "wb") if log else subprocess.PIPE
    r = h.run(args, stderr=err, preexec_fn=limited(resource.RLIMIT_FSIZE, limit))
    h.not_a_crash(r, label)
    h.check(r.rc == 101, f"{label}: exit {r.rc}, want 101")
    h.check(r.out.startswith(b"Runtime error 101 at "), f"{label}: standard output {r.out!r}")
    h.check(read("SMALL.PRG") == SMALL, f"{label}: the input changed")

# A large output meets the limit in a full buffer or its final flush.
h.case_dir("large output under a size limit")
BIG_LINES = 200_000
h.write("BIG.PRG", b"".join(b'? "Line %06d"\r\n' % i for i in range(BIG_LINES)))
FULL = h.header_block(b"BIG.PAS") + b"".join(b"? 'Line %06d'\r\n" % i for i in range(BIG_LINES))
for limit in (100 * 1024, len(FULL) - 5000, len(FULL) - 1):
    label = f"BIG under a {limit}-byte limit"
    r = h.run([b"BIG"], preexec_fn=limited(resource.RLIMIT_FSIZE, limit))
    got = read("BIG.PAS")
    h.not_a_crash(r, label)
    h.check(r.rc == 101, f"{label}: exit {r.rc}, want 101")
    h.check(FULL.startswith(got) and len(got) == limit, f"{label}: output not the limit's prefix")
    h.check(h.last_count(r.err) == failed_line(got),
            f"{label}: count shown {h.last_count(r.err)}, the failed line is {failed_line(got)}")

# --- Address-space limits: every shortage ends as 217 or 203 -------------
if h.SANITIZED:
    print("address-space limits: not checked under the sanitizers")
else:
    small_case("address space")
    seen = set()
    for kib in range(5000, 14000, 20):
        for args in ([], [b"SMALL"]):
            r = h.run(args, preexec_fn=limited(resource.RLIMIT_AS, kib * 1024))
            # The loader itself finds no room, before the run's first step.
            loader = r.rc == 127 and b"Kestrel" not in r.err
            seen.add(r.rc)
            h.check(loader or r.rc in (0, 203, 217),
                    f"ulimit -v {kib} {args}: exit {r.rc}, {r.describe()}")
    print(f"address-space limits: exit codes seen {sorted(seen)}")

# --- Read-only output: refused with 5, for root too ----------------------
small_case("read-only output")
h.write("RO.PAS", b"old\r\n")
os.chmod("RO.PAS", 0o444)
r = h.run([b"SMALL", b"RO.PAS"])
h.check(r.rc == 5 and r.out.startswith(b"Runtime error 005 at "), f"read-only output: {r.describe()}")
h.check(read("RO.PAS") == b"old\r\n", "read-only output: the file changed")

# --- Signals that ask the run to end --------------------------------------
h.case_dir("end signals")
h.write("BIG.PRG", b"".join(b'? "Line %06d"\r\n' % i for i in range(BIG_LINES)) * 10)
TEN = FULL[len(h.header_block(b"BIG.PAS")):] * 10
NAMES = b"BIG.PRG -> BIG.PAS\n\n"

for signo in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
    label = signo.name
    p, seen = h.start_until([b"BIG.PRG"], NAMES)
    p.send_signal(signo)
    out, err = p.communicate(timeout=h.HANG_GUARD_S)
    console = seen + err
    got = read("BIG.PAS")
    h.check(p.returncode == 128 + signo, f"{label}: exit {p.returncode}, want {128 + signo}")
    h.check(out == b"", f"{label}: standard output {out!r}")
    h.check(console.endswith(b"Stopped by %s: the output is incomplete.\n" % label.encode()),
            f"{label}: console ends {console[-60:]!r}")
    body = got[len(h.header_block(b"BIG.PAS")):]
    h.check(TEN.startswith(body) and (body == b"" or body.endswith(b"\r\n")),
            f"{label}: the output is not the header and whole lines")

# A signal once the summary is out changes nothing: the run is complete.
for i in range(10):
    signo = (signal.SIGINT, signal.SIGTERM)[i % 2]
    h.case_dir("signal after the summary")
    h.write("BIG.PRG", b"* a\r\n" * 300_000)
    p, _ = h.start_until([b"BIG.PRG"], b"lines processed.\n")
    p.send_signal(signo)
    out, err = p.communicate(timeout=h.HANG_GUARD_S)
    h.check(p.returncode == 0 and out == b"",
            f"{signo.name} after the summary: exit {p.returncode}, stdout {out!r}")
    h.check(read("BIG.PAS").endswith(b"{* a}\r\n" * 10), f"{signo.name} after the summary: output")

# A write blocked on a full pipe does not keep the run from ending: the
# console's first line, or the run-time error line after the exit steps.


def full_pipe():
    """A pipe that holds all it can: a write to it blocks. Returns (read
    end, write end)."""
    r, w = os.pipe()
    os.set_blocking(w, False)
    for chunk in (65536, 1):
        try:
            while True:
                os.write(w, b"x" * chunk)
        except BlockingIOError:
            pass
    os.set_blocking(w, True)
    return r, w


STUCK_GUARD_S = 60  # a hang guard only: a sound run ends at once
# label | the stream on a full pipe | arguments | signal | exit code
STUCK_CASES = [
    ("console, SIGTERM", "stderr", [b"SMALL"], signal.SIGTERM, 128 + signal.SIGTERM),
    ("console, Ctrl-C", "stderr", [b"SMALL"], signal.SIGINT, 255),
    ("run-time error line, SIGTERM", "stdout", [b"MISSING"], signal.SIGTERM, 2),
]
if not os.path.isdir("/proc/self"):
    print("writes blocked on a full pipe: not checked, no /proc")
else:
    for label, stream, args, signo, want in STUCK_CASES:
        small_case("stuck " + label)
        r, w = full_pipe()
        streams = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, stream: w}
        p = subprocess.Popen([h.KESTREL.encode()] + args, stdin=subprocess.DEVNULL,
                             env=h.environment(), preexec_fn=h.default_signals(), **streams)
        os.close(w)
        if h.check(h.wait_until_blocked(p), f"{label}: the run did not block, exit {p.poll()}"):
            p.send_signal(signo)
        try:
            rc = p.wait(timeout=STUCK_GUARD_S)
        except subprocess.TimeoutExpired:
            p.kill()
            rc = f"none: still blocked after {signo.name}"
        os.close(r)
        h.check(rc == want, f"write blocked on a full pipe, {label}: exit {rc}, want {want}")
        h.check(read("SMALL.PRG") == SMALL, f"{label}: the input changed")

# --- System calls that fail or are cut short ------------------------------


def strace_works():
    if shutil.which("strace") is None:
        return "strace is not installed"
    probe = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if probe.returncode != 0:
        return "strace cannot trace here: " + probe.stderr.decode(errors="replace")[:120]
    return None


def traced(inject, args, path=None):
    """A run under strace with one injection; the result's `injected` is
    how many calls it failed. A path limits it to the calls on that file,
    named as the run names it (relative or full)."""
    where = ["-P", path, "-P", os.path.realpath(path)] if path else []
    trace = os.path.join(h.WORK, "strace.out")
    cmd = ["strace", "-f", "-qq", "-o", trace] + where + ["-e", "inject=" + inject]
    p = subprocess.run(cmd + [h.KESTREL] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, env=h.traced_environment(), timeout=h.HANG_GUARD_S,
                       preexec_fn=h.default_signals())
    result = h.Result(p.returncode, p.stdout, p.stderr)
    with open(trace, "rb") as f:
        result.injected = f.read().count(b"(INJECTED)")
    os.remove(trace)
    return result


why_not = strace_works()
if why_not:
    print(f"system-call faults: not checked, {why_not}")
    h.finish()

# The output names the input: whatever stat call fails, the input stays.
held = 0
for args in (["SAME.PAS"], ["SMALL", "SMALL.PRG"]):
    for err in ("EIO", "ENOMEM", "EACCES", "ENOENT"):
        for when in range(1, 16):
            small_case("same file")
            shutil.copy("SMALL.PRG", "SAME.PAS")
            r = traced(f"fstat,newfstatat,statx:error={err}:when={when}", args)
            label = f"{args} with stat call {when} failing with {err}"
            ok = h.check(read("SMALL.PRG") == SMALL and read("SAME.PAS") == SMALL,
                         f"{label}: the input changed")
            ok &= h.check(r.rc not in (0,) and r.rc > 0, f"{label}: {r.describe()}")
            held += ok
print(f"same-file cases under failing stat calls: {held} held")

# A call cut short by a signal that is not Ctrl-C is made again.
# label | injection | path it is limited to
EINTR_CASES = [
    ("read of the input", "read:error=EINTR:when=1", "SMALL.PRG"),
    ("open of the input", "openat:error=EINTR:when=1", "SMALL.PRG"),
    ("write of the output", "write:error=EINTR:when=1", "SMALL.PAS"),
    ("open of the table", "openat:error=EINTR:when=1", "CUST.DBF"),
    ("read of the table", "pread64:error=EINTR:when=1", "CUST.DBF"),
]
for label, inject, path in EINTR_CASES:
    small_case("EINTR " + label)
    h.write("SMALL.PAS", b"")
    r = traced(inject, [b"SMALL"], path)
    h.check(r.injected > 0, f"EINTR on the {label}: no call was cut short")
    h.check(r.rc == 0 and read("SMALL.PAS") == SMALL_PAS, f"EINTR on the {label}: {r.describe()}")

# A failed read of a table's header is that read's failure, 161 for EIO;
# of its first record, the record's message.
# label | errno | which read (the header read ends at a read of 0 bytes) |
# failure number | message
TABLE_READ_CASES = [
    ("header, EIO", "EIO", 1, 161, "Error reading {}"),
    ("header, EISDIR", "EISDIR", 1, 5, "Error reading {}"),
    ("first record, EIO", "EIO", 3, 161, "File:  {}  [GetDbfRecord]"),  # the header takes two
]
for label, errno_name, when, number, message in TABLE_READ_CASES:
    small_case("table read " + label)
    h.write("CUST.DBF", h.dbase3([(b"CUSTNAME", b"C", 30, 0)], records=1))
    r = traced(f"pread64:error={errno_name}:when={when}", [b"SMALL"], "CUST.DBF")
    rep = h.report(r)
    path = (os.getcwd() + "/CUST.DBF").encode()
    want = message.encode().replace(b"{}", path)
    h.check(r.injected == 1 and r.rc == number and rep is not None and rep[0] == number and
            rep[1] == [want], f"table read {label}: want {number} {want!r}, {r.describe()}, {rep}")

# A call cut short while Ctrl-C is pending (strace delivers SIGINT with the
# EINTR) is not made again: the run ends as Ctrl-C, at the count of the line
# it was on.
# label | system call | path it is limited to | count shown
CTRL_C_CASES = [
    ("read of the input", "read", "SMALL.PRG", 0),
    ("open of the table", "openat", "CUST.DBF", 1),
    ("read of the table", "pread64", "CUST.DBF", 1),
    ("write of the output", "write", "SMALL.PAS", 0),
]
for label, syscall, path, count in CTRL_C_CASES:
    small_case("Ctrl-C " + label)
    h.write("SMALL.PAS", b"")
    r = traced(f"{syscall}:error=EINTR:signal=SIGINT:when=1", [b"SMALL"], path)
    got = read("SMALL.PAS")
    h.check(r.injected > 0, f"Ctrl-C in the {label}: no call was cut short")
    m = re.search(rb"\n *(\d+)\n\^C\n\Z", r.err)
    h.check(r.rc == 255 and r.out == b"", f"Ctrl-C in the {label}: {r.describe()}")
    h.check(m is not None and int(m.group(1)) == count,
            f"Ctrl-C in the {label}: want the count {count} and ^C, {r.describe()}")
    h.check(SMALL_PAS.startswith(got) and got[-2:] in (b"", b"\r\n"),
            f"Ctrl-C in the {label}: the output is not whole lines of the fault-free run's")
    h.check(read("SMALL.PRG") == SMALL, f"Ctrl-C in the {label}: the input changed")

# A name found whatever its case is looked up in a listing of its directory:
# a listing that fails, or a status call on the way, ends the run with its
# own failure number, for the input, for the output and for a table. The
# exact name is tried first and needs no listing.
# label | arguments | files on disk besides SMALL.PRG and CUST.DBF |
# the program's table name
LOOKUP_CASES = [
    ("input", [b"small.prg", b"SMALL.PAS"], [], b"CUST"),
    ("output", [b"SMALL.PRG", b"small.pas"], [], b"CUST"),
    ("table", [b"SMALL.PRG", b"SMALL.PAS"], ["SMALL.PAS"], b"cust"),
]
# system calls | errno | failure number
LOOKUP_FAULTS = [
    ("getdents64", "EIO", 161),
    ("getdents64", "ENOMEM", 8),
    ("getdents64", "EACCES", 5),
    ("openat", "EMFILE", 4),
    ("openat", "EACCES", 5),
    ("newfstatat,statx,stat", "EIO", 160),
    ("newfstatat,statx,stat", "ENOMEM", 8),
    ("newfstatat,statx,stat", "EACCES", 5),
]
for where, args, present, table in LOOKUP_CASES:
    for calls, errno_name, number in LOOKUP_FAULTS:
        label = f"the {where}'s look-up with {calls} failing with {errno_name}"
        small_case(label)
        os.rename("CUST.DBF", "Cust.Dbf")
        h.write("SMALL.PRG", SMALL.replace(b"USE CUST", b"USE " + table))
        for name in present:
            h.write(name, b"old\r\n")
        # The listing of the current directory, and the status call on the
        # name the look-up tries first, are the ones made to fail.
        first_try = {"input": "small.prg", "output": "small.pas", "table": "CUST.DBF"}[where]
        listed = os.getcwd() + "/" if where == "table" else "."  # as the look-up names it
        path = listed if calls in ("getdents64", "openat") else first_try
        r = traced(f"{calls}:error={errno_name}:when=1", args, path)
        h.check(r.injected > 0, f"{label}: no call failed")
        h.check(r.rc == h.exit_code_for(number), f"{label}: want {number}, {r.describe()}")
        if where == "table":
            rep = h.report(r)
            h.check(rep is not None and rep[0] == number and
                    rep[1] == [b"Failure to open " + os.getcwd().encode() + b"/CUST.DBF [OpenDbf]"],
                    f"{label}: report {rep}")
        else:
            h.check(r.out.startswith(b"Runtime error %03d at " % number),
                    f"{label}: standard output {r.out!r}")
            h.check(not os.path.exists("small.pas") and
                    (where == "output" or not os.path.exists("SMALL.PAS")),
                    f"{label}: an output was made")
        h.check(read("Cust.Dbf") == CUST, f"{label}: the table changed")

# Names spelled as on disk are found without a listing.
small_case("exact names, listings failing")
h.write("SMALL.PAS", b"")
r = traced("getdents64:error=EIO", [b"SMALL.PRG", b"SMALL.PAS"])
h.check(r.injected == 0 and r.rc == 0 and read("SMALL.PAS") == SMALL_PAS,
        f"exact names with listings failing: {r.describe()}")

# A name that is nowhere, in listings that work, is still "File not found".
small_case("no such name")
r = h.run([b"nosuch.prg"])
h.check(r.rc == 2 and r.out.startswith(b"Runtime error 002 at "), f"no such name: {r.describe()}")

# The look-up under `ulimit -n 5`: the standard streams, the input and the
# output leave no descriptor for the listing of the table's directory. (The
# sanitizers' type checks need descriptors of their own.)
if h.SANITIZED:
    print("ulimit -n 5: not checked under the sanitizers")
else:
    small_case("table look-up under ulimit -n 5")
    os.rename("CUST.DBF", "cust.dbf")
    r = h.run([b"SMALL"], preexec_fn=limited(resource.RLIMIT_NOFILE, 5))
    rep = h.report(r)
    h.check(r.rc == 4 and rep is not None and rep[0] == 4, f"ulimit -n 5: {r.describe()}")

# A failed getcwd leaves the table where it is: beside the program.
small_case("getcwd fails")
r = traced("getcwd:error=EIO", [b"SMALL"])
h.check(r.injected > 0, "getcwd failing: no call failed")
h.check(r.rc == 0 and read("SMALL.PAS") == SMALL_PAS, f"getcwd failing: {r.describe()}")

# An input that ends before the size it had at the open (cut under the run:
# a read then gives 0 bytes, which strace gives here) ends the run with 161,
# never 0, whether its first or a later read comes back empty.
BIG = b"* line of a long program\r\n" * 200_000
for when in (1, 2):
    label = f"an input that shrinks under the run, read {when} empty"
    small_case(label)
    h.write("BIG.PRG", BIG)
    r = traced(f"read:retval=0:when={when}", [b"BIG"], "BIG.PRG")
    h.check(r.injected == 1, f"{label}: no read was cut")
    h.check(r.rc == 161 and r.out.startswith(b"Runtime error 161 at "), f"{label}: {r.describe()}")
    h.check(read("BIG.PRG") == BIG, f"{label}: the input changed")

h.finish()
