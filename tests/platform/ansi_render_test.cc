// The screen model drawn onto a terminal: where each row starts, the
// colours in ANSI's order, a colour sent only where it changes, the cursor
// put back, and every cell as a glyph, never a control code.
#include "platform/screen/ansi_render.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

const std::string kReset = "\x1b[0;37;40m";  // light grey on black, the start
const std::string kEnd = "\x1b[0m";

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(RenderRows, ColoursInAnsiOrder) {
  // CGA numbers blue 1, green 2, red 4; ANSI numbers red 1, green 2, blue 4.
  const int ansi_of_cga[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      TextScreen screen;
      screen.SetColours(fg, bg);
      screen.Write("X");
      const int sgr_fg = (fg < 8 ? 30 : 90) + ansi_of_cga[fg & 7];
      const int sgr_bg = 40 + ansi_of_cga[bg];
      const std::string want = "\x1b[1;1H\x1b[0;" + std::to_string(sgr_fg) + ";" +
                               std::to_string(sgr_bg) + "mX" + (fg == 7 && bg == 0 ? "" : kReset) +
                               Blanks(79) + kEnd + "\x1b[1;2H";
      EXPECT_EQ(RenderRows(screen, 1, 1, true), want)
          << "foreground " << fg << ", background " << bg;
    }
  }
}

TEST(RenderRows, RowsAndCursor) {
  TextScreen screen;
  screen.GotoXY(1, 3);
  screen.Write("ab");
  EXPECT_EQ(RenderRows(screen, 2, 3, false), "\x1b[2;1H" + kReset + Blanks(80) + "\x1b[3;1H" +
                                                 kReset + "ab" + Blanks(78) + kEnd + "\x1b[3;3H");
  // The colour is sent again only where it changes, and anew on each row.
  screen.SetColours(14, 1);
  screen.Write("C");
  EXPECT_EQ(RenderRows(screen, 3, 3, false),
            "\x1b[3;1H" + kReset + "ab\x1b[0;93;44mC" + kReset + Blanks(77) + kEnd + "\x1b[3;4H");
}

TEST(RenderRows, CellsGoOutAsGlyphs) {
  const struct {
    std::string bytes, utf8, ascii;
  } cases[] = {
      {"\x1b[2J", "\u2190[2J", "?[2J"},
      {std::string("\0", 1), " ", " "},
      {"\x01\x7f", "\u263a\u2302", "??"},
      {"\x9b", "\u00a2", "?"},  // the 8-bit CSI of some terminals
      {"\xda\xc4\xbf", "\u250c\u2500\u2510", "???"},
  };
  for (const auto& c : cases) {
    for (bool utf8 : {true, false}) {
      TextScreen screen;
      screen.Write(c.bytes);
      const std::string& glyphs = utf8 ? c.utf8 : c.ascii;
      const int cells = static_cast<int>(c.bytes.size());
      const std::string want = "\x1b[1;1H" + kReset + glyphs + Blanks(80 - cells) + kEnd +
                               "\x1b[1;" + std::to_string(cells + 1) + "H";
      EXPECT_EQ(RenderRows(screen, 1, 1, utf8), want) << glyphs;
    }
  }
}

}  // namespace
}  // namespace kestrel
