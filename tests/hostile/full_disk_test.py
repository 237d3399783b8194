#!/usr/bin/env python3
"""A full disk: the output is written into a small tmpfs mounted for the
test. The run ends with the run-time error line for 101, the output holds
every byte that still fit (a byte prefix of the fault-free run's), the input
keeps its bytes, and the console's last count names the line whose bytes did
not all reach the file, also when the output was held in the write buffer
or filled many buffers before.

Mounting needs root and a system that allows it (mount(8)); skipped where
either is missing."""
import os
import shutil
import subprocess

import hostile as h

if shutil.which("mount") is None or shutil.which("umount") is None:
    h.skip("mount(8) is not installed")
if os.geteuid() != 0:
    h.skip("mounting a tmpfs needs root")

DISK = os.path.join(h.WORK, "disk")
os.mkdir(DISK)
probe = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=200k", "tmpfs", DISK],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
if probe.returncode != 0:
    h.skip("mounting a tmpfs is not permitted here: " + probe.stdout.decode(errors="replace")[:160])
subprocess.run(["umount", DISK], check=True)


def program(lines):
    return b"".join(b'? "Line %06d"\r\n' % i for i in range(lines))


def translated(lines, out_name):
    return h.header_block(out_name) + b"".join(b"? 'Line %06d'\r\n" % i for i in range(lines))


# label | tmpfs size | bytes taken by another file first | input lines
CASES = [
    ("8 KiB free, the output in the write buffer", "200k", 192 * 1024, 800),
    ("200 KiB, the output in the write buffer", "200k", 0, 20_000),
    ("2 MiB, the output in many full buffers", "2m", 0, 150_000),
]
for label, size, taken, lines in CASES:
    h.case_dir(label)
    h.write("S.PRG", program(lines))
    os.mkdir("disk")
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", "disk"], check=True)
    try:
        if taken:
            h.write("disk/filler", b"\0" * taken)
        out_name = b"disk/O.PAS"
        r = h.run([b"S", out_name])
        got = open("disk/O.PAS", "rb").read()
    finally:
        subprocess.run(["umount", "disk"], check=True)
    h.not_a_crash(r, label)
    h.check(r.rc == 101 and r.out.startswith(b"Runtime error 101 at "), f"{label}: {r.describe()}")
    h.check(open("S.PRG", "rb").read() == program(lines), f"{label}: the input changed")
    full = translated(lines, out_name)
    h.check(len(got) < len(full) and full.startswith(got),
            f"{label}: {len(got)} bytes, not a prefix of the fault-free output")
    failed = max(0, got.count(b"\r\n") - 16 + 1)
    h.check(h.last_count(r.err) == failed,
            f"{label}: count shown {h.last_count(r.err)}, the failed line is {failed}")

h.finish()
