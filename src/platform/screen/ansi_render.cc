#include "platform/screen/ansi_render.h"

#include "platform/codepage/cp437.h"

namespace kestrel {

// The 16 text colours as SGR codes: CGA order (blue is 1) against ANSI's
// (red is 1), the bright half through the 90s and 100s.
void AppendColours(std::string& out, uint8_t attr) {
  static constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  out += "\x1b[0;";
  out += std::to_string((fg & 8) ? 90 + kAnsiOf[fg & 7] : 30 + kAnsiOf[fg & 7]);
  out += ';';
  out += std::to_string(40 + kAnsiOf[bg]);
  out += 'm';
}

namespace {

void AppendMove(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

}  // namespace

std::string RenderRows(const TextScreen& screen, int first_row, int last_row, bool utf8) {
  std::string out;
  for (int row = first_row; row <= last_row; ++row) {
    AppendMove(out, row, 1);
    int current = -1;
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const Cell& cell = screen.At(col, row);
      if (cell.attr != current) {
        AppendColours(out, cell.attr);
        current = cell.attr;
      }
      AppendGlyph(out, cell.ch, utf8);
    }
  }
  out += "\x1b[0m";
  AppendMove(out, screen.cursor_row(), screen.cursor_col());
  return out;
}

}  // namespace kestrel
