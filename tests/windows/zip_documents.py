#!/usr/bin/env python3
"""The documents of the unpacked Windows ZIP, read as a Windows user reads
them, and the commands they show.

  zip_documents.py check TOP     every text file CR LF, within 79 columns,
                                 naming nothing of Linux; NEWS.TXT plain
                                 text; every example that runs a program
                                 putting the programs on PATH first; the
                                 licence files there
  zip_documents.py blocks FILE   the examples of FILE, one a line, the
                                 kind first ("cmd", "batch", "powershell"),
                                 then the lines joined by a tab

Exit status 1 with a line for each fault; a fault never stops the others.
"""

import os
import re
import sys

# Words of Linux, of a Unix shell or of a man page, each with what it is:
# none of them is a thing of Windows or of the ZIP.
LINUX_WORDS = [
    (r"\bflock\b", "a system call"),
    (r"\bSIG[A-Z]{3,}\b", "a signal"),
    (r"\bE(NOMEM|INVAL|ACCES|NOSPC|PIPE|INTR|IO)\b", "an errno name"),
    (r"\bnohup\b|\bfg\b|\bsudo\b|\bapt-get\b|\bgrep\b|\bcp -r\b|\bmake -j", "a Unix command"),
    (r"\| *head\b|/dev/|/usr/|/tmp\b|\$prg\b", "a Unix shell's word"),
    (r"\bman +(-l +)?[a-z]|\b[A-Za-z-]*kestrel[A-Za-z-]*\([0-9]\)", "a man page"),
    (r"\broot\b", "the Unix superuser"),
    (r"\bTERM\b|\bLC_[A-Z]+\b|\bLANG\b|locale variable", "a locale or terminal variable"),
    (r"\bbench/|\.md\b", "a file of the repository"),
]
# README.TXT says, once, that the locale variables change nothing.
LOCALE_SENTENCE = ("LANG, LC_ALL and LC_CTYPE, which the shells of Git for Windows, MSYS2 "
                   "and Cygwin set, are not read.")
WIDTH = 79
PROGRAM_LINE = re.compile(r"^(kestrel|kestrel-screens|kestrel-survey)( |$)")
CMD_PATH = "set PATH=C:\\Kestrel;%PATH%"
POWERSHELL_PATH = '$env:Path = "C:\\Kestrel;$env:Path"'

faults = []


def fault(text):
    faults.append(text)
    print(f"FAIL: {text}")


def text_files(top):
    for folder, _, names in sorted(os.walk(top)):
        for name in sorted(names):
            if name.upper().endswith(".TXT"):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, top), path


def blocks(lines):
    """The examples of a text: each run of lines that starts after an empty
    line, indented by four blanks or more (in a manual, whose first line
    names it, by fourteen, as its examples stand), and goes on while its
    lines are indented as much, without the indent."""
    least = 14 if lines and "User Commands" in lines[0] else 4
    found, current, indent, after_empty = [], [], 0, True
    for line in lines + [""]:
        stripped = line.lstrip(" ")
        depth = len(line) - len(stripped)
        if current and stripped and depth >= indent:
            current.append(line[indent:])
            continue
        if current:
            found.append(current)
            current = []
        if stripped and depth >= least and after_empty:
            indent = depth
            current = [stripped]
        after_empty = not stripped
    return found


def kind_of(block):
    if block[0] == "@echo off":
        return "batch"
    if any(line.startswith("$env:") or line.startswith("Set-Location") for line in block):
        return "powershell"
    return "cmd"


def check_text(name, data):
    if b"\x08" in data:
        fault(f"{name} holds overstrikes (backspaces)")
    if re.search(rb"(?<!\r)\n", data) or (data and not data.endswith(b"\r\n")):
        fault(f"{name} has a line that does not end in CR LF")
    text = data.decode("cp437")
    lines = text.replace("\r\n", "\n").split("\n")
    for number, line in enumerate(lines, 1):
        if len(line) > WIDTH:
            fault(f"{name}:{number} is {len(line)} columns wide, more than {WIDTH}: {line}")
    said = " ".join(text.split())
    if name == "README.TXT":
        if LOCALE_SENTENCE not in said:
            fault(f"README.TXT does not say that the locale variables are not read: {LOCALE_SENTENCE}")
        said = said.replace(LOCALE_SENTENCE, "")
    for pattern, what in LINUX_WORDS:
        for match in re.finditer(pattern, said):
            fault(f"{name} names {what}, not a thing of Windows: {match.group(0)!r}")
    if name == "NEWS.TXT":
        for number, line in enumerate(lines, 1):
            if re.match(r"#|<!--|.*`", line):
                fault(f"NEWS.TXT:{number} is Markdown, not plain text: {line}")
    # An example that runs a program puts the programs on PATH first: it
    # runs as it stands in a new window.
    for block in blocks(lines):
        if not any(PROGRAM_LINE.match(line) for line in block):
            continue
        if block[0] not in (CMD_PATH, POWERSHELL_PATH) and not (
                block[0] == "@echo off" and CMD_PATH in block):
            fault(f"{name}: an example runs a program without putting the programs on PATH: "
                  + " | ".join(block))


def check(top):
    for name, path in text_files(top):
        with open(path, "rb") as f:
            check_text(name.replace(os.sep, "/"), f.read())
    notices = os.path.join(top, "NOTICES.TXT")
    if not os.path.isfile(os.path.join(top, "LICENSE.TXT")):
        fault("the ZIP has no LICENSE.TXT")
    if not os.path.isfile(notices):
        fault("the ZIP has no NOTICES.TXT")
    else:
        with open(notices, encoding="cp437") as f:
            said = f.read()
        for part in ("MinGW-w64", "winpthreads", "Copyright (c) 2011-2016 mingw-w64 project",
                     "Copyright (c) 2009-2016 the mingw-w64 project"):
            if part not in said:
                fault(f"NOTICES.TXT does not hold the notice of {part}")
    return 1 if faults else 0


def print_blocks(path):
    with open(path, encoding="cp437", newline="") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    for block in blocks(lines):
        if any(PROGRAM_LINE.match(line) for line in block) or block[0] == "@echo off":
            print(kind_of(block) + "\t" + "\t".join(block))
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        return check(sys.argv[2])
    if len(sys.argv) == 3 and sys.argv[1] == "blocks":
        return print_blocks(sys.argv[2])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
