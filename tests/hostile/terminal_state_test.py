#!/usr/bin/env python3
"""The terminal is restored as it was found, and a run shares it as a job
of an interactive shell should: in a tmux pane running an interactive bash,
a run leaves the terminal's settings (stty -g) and the cursor's visibility
as they were, writes its text without blinking, does not echo keys typed
while it runs, and runs to its end as a background job. A run stopped with
Ctrl-Z and moved to the background (bg) leaves the settings the foreground
set meanwhile; one resumed in the foreground (fg) quiets the echo again and
gives the settings back at its end. Skipped without tmux."""
import os
import re
import shutil
import subprocess
import time

import hostile as h

if shutil.which("tmux") is None:
    h.skip("tmux is not installed")

SOCKET = f"kestrel-terminal-{os.getpid()}"
WAIT_S = 60  # a guard against a hung run only


def tmux(*args):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null"] + list(args),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)


def wait_for_file(path):
    """Waits until the shell has written `path` whole: each file here is one
    line, and the shell creates it before its command writes that line."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        try:
            with open(path) as f:
                if f.read().endswith("\n"):
                    return True
        except OSError:
            pass
        time.sleep(0.05)
    return False


def read(path):
    with open(path) as f:
        return f.read()


def stopped_run(stem):
    """Starts `kestrel STEM.PRG STEM.PAS` in the pane on a FIFO input, feeds
    it a line and stops it with Ctrl-Z; the FIFO's write end, or None."""
    os.mkfifo(stem + ".PRG")
    pane(f"{h.KESTREL} {stem}.PRG {stem}.PAS")
    writer = h.fifo_writer(stem + ".PRG")
    if not h.check(writer is not None, f"{stem}: the run did not open its FIFO input"):
        return None
    os.write(writer, b"* a\r\n")
    h.check(h.poll(lambda: os.path.exists(stem + ".PAS")), f"{stem}: the run made no output")
    tmux("send-keys", "-t", "t", "C-z")
    h.check(h.poll(lambda: b"Stopped" in captured()), f"{stem}: Ctrl-Z did not stop the run")
    return writer


def pane_echoes():
    """Whether the pane's terminal echoes now, as seen from outside it."""
    tty = tmux("display", "-t", "t", "-p", "#{pane_tty}").stdout.strip().decode()
    settings = subprocess.run(["stty", "-F", tty, "-a"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=False).stdout.split()
    return b"echo" in settings


def pane(*keys):
    tmux("send-keys", "-t", "t", " ".join(keys), "Enter")


def captured(escapes=False, joined=False):
    return tmux("capture-pane", "-t", "t", "-p", *(["-e"] if escapes else []),
                *(["-J"] if joined else [])).stdout


def wait_for_prompt_after(text):
    """Waits until the pane shows the shell's prompt after `text`: the pane
    then holds everything the run wrote before it."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if re.search(re.escape(text) + rb"\n\S", captured()):
            return True
        time.sleep(0.05)
    return False


work = h.case_dir("terminal")
h.write("SMALL.PRG", b'@ 05,10 SAY "hi"\r\n* note\r\n')
h.write("BIG.PRG", b"* a\r\n" * 200_000)
env = h.environment(utf8=True, term="screen")
if tmux("new-session", "-d", "-s", "t", "-x", "80", "-y", "25", "-c", work,
        "env TERM=screen LANG=C.UTF-8 bash --norc --noprofile -i").returncode != 0:
    h.skip("tmux could not start a pane")
try:
    k = h.KESTREL
    # Settings, cursor and blinking: the run starts with the cursor hidden
    # and the text attribute blinking.
    pane(f"stty -g > before; printf '\\e[44;37;5m\\e[?25l'; {k} SMALL; echo $? > rc1;"
         " printf '\\e[0m'; stty -g > after")
    if h.check(wait_for_file("after"), "the first run did not end"):
        h.check(wait_for_prompt_after(b"lines processed."),
                "the pane shows no prompt after the run")
        h.check(read("rc1").strip() == "0", "first run: exit code")
        h.check(read("before") == read("after"),
                "the terminal's settings differ after the run")
        h.check(tmux("display", "-t", "t", "-p", "#{cursor_flag}").stdout.strip() == b"0",
                "the cursor hidden before the run is visible after it")
        # capture-pane -e writes an attribute where it changes: what is set
        # up to the summary is what the run's text has.
        shown = captured(escapes=True)
        run_text = shown[:shown.find(b"lines processed.")]
        h.check(b"\x1b[5m" not in run_text, f"the run's text blinks: {run_text[-200:]!r}")
        h.check(b"\x1b[44m" in run_text, "the run's text lost the terminal's colours")
        pane("printf '\\e[?25h'; clear")

    # Keys typed while the run waits for its input do not show.
    os.mkfifo("SLOW.PRG")
    pane(f"{k} SLOW.PRG SLOW.PAS; echo $? > rc2")
    writer = None
    deadline = time.monotonic() + WAIT_S
    while writer is None and time.monotonic() < deadline:
        try:
            writer = os.open("SLOW.PRG", os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            time.sleep(0.05)
    if h.check(writer is not None, "the run did not open its FIFO input"):
        os.set_blocking(writer, True)
        os.write(writer, b"* a\r\n")
        time.sleep(0.3)
        tmux("send-keys", "-t", "t", "-l", "xyzzy")
        time.sleep(0.5)
        h.check(b"xyzzy" not in captured(), "keys typed during the run are echoed")
        os.close(writer)
        h.check(wait_for_file("rc2") and read("rc2").strip() == "0", "the FIFO run's exit")
        pane("")  # the keys typed go to the shell now, as typeahead
        pane("clear")

    # Ctrl-Z and bg: the run ends in the background, and leaves the
    # settings that the foreground set meanwhile (stty -echo) as they are.
    writer = stopped_run("JOB")
    if writer is not None:
        pane("bg")
        # The shell's line editor sets the terminal anew for each line, so the
        # foreground's settings are looked at within one line, while the
        # shell waits for the job.
        pane("stty -echo; stty -g > quiet4; wait %1; echo $? > rc4; stty -g > after4")
        if h.check(wait_for_file("quiet4"), "the shell did not take stty -echo"):
            os.write(writer, b"* b\r\n")
            os.close(writer)
            writer = None
            h.check(wait_for_file("rc4") and read("rc4").strip() == "0", "the job's exit code")
            h.check(wait_for_file("after4") and read("after4") == read("quiet4"),
                    "a run that ended in the background gave its settings back over the"
                    " foreground's stty -echo")
        if writer is not None:
            os.close(writer)
        pane("stty echo; clear")

    # Ctrl-Z and fg: the run resumed in the foreground quiets the echo
    # again; keys typed then do not show before its summary.
    pane("stty -g > before5")
    wait_for_file("before5")
    writer = stopped_run("FG")
    if writer is not None:
        pane("fg; echo $? > rc5; stty -g > after5")
        # The shell names the job it resumes once it has given the terminal
        # its own settings back (echo on); the run then takes it again.
        resumed = rb"fg; echo \$\? > rc5; stty -g > after5\n.*FG\.PAS"
        h.check(h.poll(lambda: re.search(resumed, captured(joined=True), re.S) is not None),
                "the shell did not resume the run")
        h.check(h.poll(lambda: not pane_echoes()), "the resumed run did not quiet the echo")
        tmux("send-keys", "-t", "t", "-l", "plugh")
        os.write(writer, b"* b\r\n")
        os.close(writer)
        h.check(wait_for_file("rc5") and read("rc5").strip() == "0", "the resumed run's exit")
        shown = captured()
        h.check(b"lines processed." in shown and
                b"plugh" not in shown[:shown.find(b"lines processed.")],
                "keys typed after fg are echoed")
        h.check(wait_for_file("after5") and read("after5") == read("before5"),
                "the resumed run did not give the settings back at its end")
        pane("")
        pane("clear")

    # A run in the background goes on to its end.
    pane(f"stty -g > before3; ({k} BIG > /dev/null; echo $? > rc3) & sleep 0.5; stty -g > after3")
    done = wait_for_file("rc3")
    if not done:
        jobs = captured().decode(errors="replace")
        pane("kill -CONT %1; kill %1")
    h.check(done and read("rc3").strip() == "0",
            "the background run did not run to its end" + ("" if done else ":\n" + jobs))
    if wait_for_file("after3"):
        h.check(read("before3") == read("after3"),
                "a background run changed the terminal's settings")
finally:
    tmux("kill-server")

h.finish()
