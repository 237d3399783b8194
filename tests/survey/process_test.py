#!/usr/bin/env python3
"""kestrel-survey as a process: with standard error on a terminal (a pty)
the progress bar redraws itself in place and is gone at the end; with
standard output on a terminal too the worst rows come as a table; in a pipe
the rows are plain lines with no escape byte at all, even for a name that
holds one; Ctrl-C (SIGINT) while it works ends it with 255 at once, the
older JSON file as it was and no part of a file left; a pipe named as a
program is a row of its own, not a wait for ever; and real links: a link
back up the tree, a link to itself and a broken one are rows of their own.

    process_test.py KESTREL_SURVEY
"""
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import survey_lib  # noqa: E402

SURVEY = os.path.abspath(sys.argv[1])
failures = []


def check(label, ok, detail=""):
    if not ok:
        failures.append(f"{label} {detail}")


def read_all(fd, proc):
    out = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
        elif proc.poll() is not None:
            break
    return out


def run_on_pty(args, stdout_too):
    master, slave = pty.openpty()
    env = dict(os.environ, TERM="xterm", LANG="C.UTF-8")
    env.pop("LC_ALL", None)
    proc = subprocess.Popen([SURVEY, *args], stdin=subprocess.DEVNULL, stderr=slave,
                            stdout=slave if stdout_too else subprocess.PIPE, env=env)
    os.close(slave)
    shown = read_all(master, proc)
    out = b"" if stdout_too else proc.stdout.read()
    proc.wait(timeout=60)
    os.close(master)
    return proc.returncode, shown, out


def main():
    with tempfile.TemporaryDirectory() as tmp:
        app = os.path.join(tmp, "APP")
        survey_lib.mixed_folder(app, copies=3)
        survey_lib.write(os.path.join(app, "ESC\x1b[2J.PRG"), survey_lib.dos("* hostile name"))
        os.mkfifo(os.path.join(app, "PIPE.PRG"))

        code, bar, plain = run_on_pty([app], stdout_too=False)
        check("pty: exit code 1", code == 1, str(code))
        check("pty: a progress bar drawn in place", b"\r[" in bar and b"] " in bar, repr(bar[:200]))
        check("pty: the bar ends full", b"#" * 30 + b"]" in bar, repr(bar[-300:]))
        check("pty: the bar is cleared at the end", bar.endswith(b"\r\x1b[K"), repr(bar[-40:]))
        check("pipe: no escape byte in the rows", b"\x1b" not in plain, repr(plain[:300]))
        check("pipe: the hostile name as glyphs", "ESC←[2J.PRG".encode() in plain)
        check("pipe: the pipe is a row", b"PIPE.PRG: not surveyed: a pipe" in plain)

        small = os.path.join(tmp, "SMALL")
        survey_lib.write(os.path.join(small, "FINE.PRG"), survey_lib.dos("* fine"))
        survey_lib.write(os.path.join(small, "GONE.PRG"), survey_lib.dos("USE GONE"))
        survey_lib.write(os.path.join(small, "ESC\x1b[2J.PRG"), survey_lib.dos("* hostile"))
        os.mkfifo(os.path.join(small, "PIPE.PRG"))
        code, table, _ = run_on_pty([small], stdout_too=True)
        text = table.decode("utf-8", "replace")
        check("terminal: a table heading", "Program" in text and "Outcome" in text, text[-500:])
        rows = text[text.find("Program"):]
        check("terminal: the worst first",
              0 < rows.find("GONE.PRG") < rows.find("PIPE.PRG") < rows.find("FINE.PRG"), rows)
        check("terminal: no raw escape from a name", "\x1b[2J" not in text)

        links = os.path.join(tmp, "LINKS")
        survey_lib.write(os.path.join(links, "sub", "A.PRG"), survey_lib.dos("* a"))
        os.symlink("..", os.path.join(links, "sub", "up"))
        os.symlink("self", os.path.join(links, "self"))
        os.symlink("nowhere", os.path.join(links, "broken.prg"))
        os.symlink("sub/A.PRG", os.path.join(links, "LINKED.PRG"))
        js = os.path.join(tmp, "links.json")
        r = subprocess.run([SURVEY, "--json", js, links], capture_output=True, timeout=60)
        import json
        kinds = {row["path"]: row["kind"] for row in map(json.loads, open(js)) if "path" in row}
        check("links: each a row of its own", kinds == {
            "LINKED.PRG": "program", "broken.prg": "program", "self": "unfollowable",
            "sub/A.PRG": "program", "sub/up": "folder_loop"}, str(kinds))
        check("links: exit code 1", r.returncode == 1, str(r.returncode))

        # Ctrl-C: standard output is a pipe no one reads, so that the survey
        # is surely still at work (blocked writing its rows) when it comes.
        big = os.path.join(tmp, "BIG")
        for i in range(3000):
            survey_lib.write(os.path.join(big, "P%04d.PRG" % i), survey_lib.dos(*survey_lib.SCREEN))
        survey_lib.write(os.path.join(big, "CUSTOMER.DBF"), survey_lib.dbf())
        js = os.path.join(tmp, "s.json")
        with open(js, "w") as f:
            f.write("the old records\n")
        proc = subprocess.Popen([SURVEY, "--json", js, "--html", os.path.join(tmp, "pages"), big],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(1.0)
        sent = time.monotonic()
        proc.send_signal(signal.SIGINT)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            failures.append("Ctrl-C: the survey did not end")
        took = time.monotonic() - sent
        check("Ctrl-C: exit code 255", proc.returncode == 255, str(proc.returncode))
        check("Ctrl-C: ends at once", took < 2, f"{took:.2f} s")
        check("Ctrl-C: the old JSON file kept", open(js).read() == "the old records\n")
        parts = [os.path.join(d, n) for d, _, ns in os.walk(tmp) for n in ns
                 if n.endswith(".kestrel-part")]
        check("Ctrl-C: no part of a file left", not parts, str(parts[:5]))
        check("Ctrl-C: no index page", not os.path.exists(os.path.join(tmp, "pages", "index.html")))
    for f in failures:
        print("FAIL", f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


sys.exit(main())
