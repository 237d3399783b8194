#!/usr/bin/env python3
"""The page of kestrel-screens in a real browser (headless Chromium): it
loads from the file alone, its screenshot is a screen-sized picture with
text in it whose frames' sides are straight, the text grid read back
from the page's DOM is the text form, row for row, the grids are labelled
and stand side by side in a 1,400 px window, and the browser's search
finds a screen's text and selects it as one run. Exits 77 (skipped) where
Chromium is missing.

    page_in_browser_test.py KESTREL_SCREENS EXAMPLES_DIR
"""
import html
import html.parser
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from headless_chromium import chromium, find_chromium  # noqa: E402

WIDTH, HEIGHT = 1400, 1000

# Added to a copy of the page (which runs no script of its own): where the
# grids stand, their labels, and what the browser's search finds and
# selects, left in the DOM for --dump-dom to give back.
MEASURE = """<script>
const grids = [...document.querySelectorAll('.grid')].map(g => {
  const r = g.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right,
          label: g.parentElement.querySelector('figcaption').textContent};
});
const found = window.find('Enter a new customer');
const selected = String(window.getSelection());
document.body.setAttribute('data-measured', JSON.stringify(
  {grids, found, selected, text: document.body.innerText}));
</script>"""


class GridReader(html.parser.HTMLParser):
    """The rows of every element of class "grid": the lines of the text of
    its "r" element."""

    def __init__(self):
        super().__init__()
        self.grids, self.depth, self.row = [], [], None

    def handle_starttag(self, tag, attrs):
        classes = (dict(attrs).get("class") or "").split()
        self.depth.append(classes)
        if "grid" in classes:
            self.grids.append([])
        if "r" in classes:
            self.row = ""

    def handle_endtag(self, tag):
        classes = self.depth.pop()
        if "r" in classes:
            self.grids[-1] = self.row.expandtabs(8).split("\n")
            self.row = None

    def handle_data(self, data):
        if self.row is not None:
            self.row += data


def png_rows(path):
    """Width, height and the rows of an 8-bit RGB(A) PNG, each as bytes of RGB."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = head
    assert depth == 8 and colour in (2, 6) and interlace == 0, head
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    prev, rows = bytearray(stride), []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 255
            elif kind == 2:
                cur[i] = (cur[i] + b) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(cur) if bpp == 3 else bytes(v for i, v in enumerate(cur) if i % 4 != 3))
        prev = cur
    return width, height, rows


def distinct_pixels(rows):
    pixels = set()
    for row in rows[::4]:
        pixels.update(row[i:i + 3] for i in range(0, len(row), 6))
    return pixels


def jagged_frame_rows(rows):
    """The pixel rows on which a frame's right side is off its line. On a
    pixel row of a grid (black is found only there) the rightmost ink
    inside the grid is a frame's side where one runs. Where it runs
    straight, every such row shows the same few pixels there, brighter at
    most where two cells overlap; a side off by a pixel or a fraction of
    one shows another shape. Rows with ink further left (a frame's top or
    bottom, a corner) are left out; the ends of a side, where it meets a
    corner, may still differ on a pixel row or two."""
    found = []
    for row in rows:
        pixels = [min(row[i:i + 3]) for i in range(0, len(row), 3)]
        black = [x for x in range(len(pixels)) if row[3 * x:3 * x + 3] == b"\0\0\0"]
        if not black:
            continue
        inked = [x for x in range(black[0], black[-1]) if pixels[x] >= 60]
        if inked:
            found.append((inked[-1], pixels))
    edges = [edge for edge, _ in found]
    common = max(set(edges), key=edges.count) if edges else None
    if common is None or edges.count(common) < 100:
        return ["no frame side found"]

    def shape(pixels):
        window = pixels[common - 5:common + 2]
        return [p / sum(window) for p in window]

    sides = [(e, p) for e, p in found if abs(e - common) <= 3 and p[common - 12] < 20]
    shapes = [shape(p) for e, p in sides if e == common]
    usual = max(shapes, key=shapes.count)
    return [e - common for e, p in sides
            if e != common or sum(abs(a - b) for a, b in zip(shape(p), usual)) > 0.2]


def main():
    screens, examples = sys.argv[1], sys.argv[2]
    browser = find_chromium()
    if browser is None:
        print("SKIP: chromium is not installed (Debian package chromium)")
        return 77
    work = tempfile.mkdtemp()
    try:
        for name in os.listdir(examples):
            shutil.copy(os.path.join(examples, name), work)
        page = os.path.join(work, "screens.html")
        run = subprocess.run([screens, "--html", page, "CUSTENT", "CUSTENT.PAS"], cwd=work,
                             capture_output=True, env=dict(os.environ, COUNTRY="1"))
        assert run.returncode == 0, run.stderr
        text = run.stdout.decode("utf-8").split("\n")

        source = open(page, encoding="utf-8").read()
        for outside in ("<script", "<link", "src=", "url(", "http:", "https:"):
            assert outside not in source, "the page reaches outside itself: " + outside

        profile = os.path.join(work, "profile")
        dom = chromium(browser, profile, "--dump-dom", "file://" + page).stdout.decode("utf-8")
        reader = GridReader()
        reader.feed(dom)
        assert len(reader.grids) == 2, "expected the program's and the Pascal's screen"
        program, pascal = reader.grids
        assert text[0].startswith("CUSTENT.PRG lines 9-29 | CUSTENT.PAS"), text[0]
        rows = text[1:26]
        # A row ends at its last cell that shows anything.
        assert program == [r[:80].rstrip() for r in rows], "the program's grid is not the text form"
        assert pascal == [r[83:].rstrip() for r in rows], "the Pascal's grid is not the text form"
        assert len(program) == len(pascal) == 25

        measured_page = os.path.join(work, "measured.html")
        with open(measured_page, "w", encoding="utf-8") as out:
            out.write(source.replace("</body>", MEASURE + "</body>"))
        dom = chromium(browser, profile, "--window-size=%d,%d" % (WIDTH, HEIGHT), "--dump-dom",
                       "file://" + measured_page).stdout.decode("utf-8")
        found = re.search(r'data-measured="([^"]*)"', dom)
        assert found, "the measuring script did not run"
        m = json.loads(html.unescape(found.group(1)))
        labels = [g["label"].split()[0] for g in m["grids"]]
        assert labels == ["dBASE", "Pascal"], labels
        left, right = m["grids"]
        assert left["top"] == right["top"] and left["right"] < right["left"] <= WIDTH, \
            "the pair is not side by side at %d px: %s" % (WIDTH, m["grids"])
        assert right["right"] <= WIDTH, "the Pascal's grid runs past the window"
        assert m["found"] and m["selected"] == "Enter a new customer", \
            "the browser's search does not find the screen's text: %r" % m["selected"]
        # Each row one run of text: the page's text holds the row as the
        # text form has it.
        row = next(r for r in program if "Enter a new customer" in r).strip()
        assert any(line.expandtabs(8).strip() == row for line in m["text"].split("\n")), \
            "no line of the page's text is the row %r" % row

        shot = os.path.join(work, "shot.png")
        chromium(browser, profile, "--hide-scrollbars", "--window-size=%d,%d" % (WIDTH, HEIGHT),
                 "--screenshot=" + shot, "file://" + page)
        width, height, rows = png_rows(shot)
        assert (width, height) == (WIDTH, HEIGHT), (width, height)
        pixels = distinct_pixels(rows)
        # Text drawn in several colours on the page's own background, not a
        # blank or one-colour picture.
        assert len(pixels) > 20, "the screenshot shows no text: %d colours" % len(pixels)
        # Every cell the same box: the double frame's right side is straight.
        jagged = jagged_frame_rows(rows)
        assert len(jagged) <= 6, "a frame's right side is off its line on %d pixel rows" % len(jagged)
        print("ok: %d rows read back, screenshot %dx%d with %d colours"
              % (len(program) + len(pascal), width, height, len(pixels)))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
