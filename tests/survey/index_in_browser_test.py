#!/usr/bin/env python3
"""The survey's index page in a real browser (headless Chromium): it loads
from the file alone; sorted by a column (a click on its heading, asked for
by "#sort=N" at load) its rows come in that column's order, both ways; every
program's link opens that program's own screens page; and its screenshot
shows the table. The screenshot is kept beside the build for a look.
Exits 77 (skipped) where Chromium is missing.

    index_in_browser_test.py KESTREL_SURVEY EXAMPLES_DIR SHOT_DIR
"""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import survey_lib  # noqa: E402
from headless_chromium import chromium as run_chromium, find_chromium  # noqa: E402

SURVEY, EXAMPLES, SHOT_DIR = (os.path.abspath(a) for a in sys.argv[1:4])
LINES_COLUMN = 3  # Program, Outcome, Line, Lines, ...


def chromium(browser, profile, *args):
    # The index's links lead to the pages beside it.
    return run_chromium(browser, profile, *args, file_access=True)


class Rows(html.parser.HTMLParser):
    """The body rows of table#rows: each cell's data-v, and each row's link."""

    def __init__(self):
        super().__init__()
        self.inside, self.rows, self.title = False, [], ""
        self.in_title = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table" and a.get("id") == "rows":
            self.inside = True
        elif self.inside and tag == "tr" and self.rows is not None:
            self.rows.append({"cells": [], "href": None})
        elif self.inside and tag == "td":
            self.rows[-1]["cells"].append(a.get("data-v"))
        elif self.inside and tag == "a":
            self.rows[-1]["href"] = a.get("href")
        elif tag == "title":
            self.in_title = True

    def handle_endtag(self, tag):
        if tag == "table":
            self.inside = False
        if tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def read(dom):
    parser = Rows()
    parser.feed(dom)
    parser.rows = [r for r in parser.rows if r["cells"]]
    return parser


def main():
    browser = find_chromium()
    if not browser:
        print("SKIP: no chromium (apt-get install chromium)")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        app = os.path.join(tmp, "APP")
        shutil.copytree(EXAMPLES, os.path.join(app, "examples"))
        survey_lib.mixed_folder(app, copies=1)
        pages = os.path.join(tmp, "pages")
        # Named as a user names it, from the folder above: the page's title.
        r = subprocess.run([SURVEY, "--html", pages, "--out", os.path.join(tmp, "pas"), "APP"],
                           cwd=tmp, capture_output=True, timeout=300)
        if r.returncode != 1:
            failures.append(f"survey exit {r.returncode}: {r.stderr!r}")
        index = os.path.join(pages, "index.html")
        profile = os.path.join(tmp, "profile")
        url = "file://" + urllib.parse.quote(index)

        unsorted = read(chromium(browser, profile, "--dump-dom", url).stdout.decode())
        paths = [row["cells"][0] for row in unsorted.rows]
        if paths != sorted(paths, key=lambda p: p.split("/")) or len(paths) < 15:
            failures.append(f"unsorted rows not in path order: {paths}")
        for way, suffix in (("up", ""), ("down", "-down")):
            dom = chromium(browser, profile, "--dump-dom", f"{url}#sort={LINES_COLUMN}{suffix}")
            rows = read(dom.stdout.decode()).rows
            values = [float(row["cells"][LINES_COLUMN]) for row in rows]
            want = sorted(values, reverse=(way == "down"))
            if values != want or len(set(values)) < 3:
                failures.append(f"sorted {way} by Lines: {values}")
            if sorted(row["cells"][0] for row in rows) != sorted(paths):
                failures.append(f"sorting {way} lost or added rows")

        linked = [row for row in unsorted.rows if row["href"]]
        if len(linked) < 10:
            failures.append(f"only {len(linked)} rows link a screens page")
        for row in linked:
            page = os.path.join(pages, urllib.parse.unquote(row["href"]))
            if not os.path.isfile(page):
                failures.append(f"{row['cells'][0]}: its link {row['href']} names no file")
        # A link opened in the browser is that program's page.
        for row in linked[:3]:
            target = urllib.parse.urljoin(url, row["href"])
            title = read(chromium(browser, profile, "--dump-dom", target).stdout.decode()).title
            name = os.path.basename(row["cells"][0])
            if name not in title:
                failures.append(f"{row['cells'][0]}: its link opens a page titled {title!r}")

        os.makedirs(SHOT_DIR, exist_ok=True)
        shot = os.path.join(SHOT_DIR, "kestrel-survey-index.png")
        chromium(browser, profile, "--hide-scrollbars", "--window-size=1400,900",
                 "--screenshot=" + shot, url + f"#sort={LINES_COLUMN}-down")
        if not os.path.isfile(shot) or os.path.getsize(shot) < 10000:
            failures.append("no screenshot of the index page")
    for f in failures:
        print("FAIL", f)
    if not failures:
        print(f"ok: {len(paths)} rows sorted both ways, {len(linked)} links, screenshot {shot}")
    return 1 if failures else 0


sys.exit(main())
