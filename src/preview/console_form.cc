#include "preview/console_form.h"

#include "platform/codepage/cp437.h"
#include "platform/screen/ansi_render.h"

namespace kestrel::screens {
namespace {

// A differing cell on a terminal: bright white on magenta.
constexpr uint8_t kDifferingCell = 0x5F;

void AppendRow(std::string& out, const Screen* screen, const ScreenPair& pair, int row,
               ConsoleStyle style) {
  static const Screen kBlank{};
  const ScreenPicture& picture = (screen ? *screen : kBlank).picture;
  int current = -1;
  for (int col = 1; col <= ScreenPicture::kCols; ++col) {
    const PictureCell& cell = picture.At(col, row);
    if (style.colour) {
      const bool differs =
          !pair.differs.empty() &&
          pair.differs[static_cast<std::size_t>((row - 1) * ScreenPicture::kCols + col - 1)];
      const int attr = differs ? kDifferingCell : cell.attr;
      if (attr != current) AppendColours(out, static_cast<uint8_t>(attr));
      current = attr;
    }
    AppendGlyph(out, cell.ch, style.utf8);
  }
  if (style.colour) out += "\x1b[0m";
}

void AppendNotes(std::string& out, const std::string* prefix, const Screen* screen, bool utf8) {
  if (screen == nullptr) return;
  for (const Note& note : screen->notes) {
    out += "  ";
    if (prefix) out += GlyphText(*prefix, utf8) + " ";
    out += "line " + std::to_string(note.line) + ", " + GlyphText(note.text, utf8) + "\n";
  }
}

}  // namespace

std::string ConsoleForm(const Preview& preview, ConsoleStyle style) {
  std::string out;
  const bool paired = preview.pascal.has_value();
  for (const ScreenPair& pair : preview.pairs) {
    if (style.colour) out += "\x1b[1m";
    out += GlyphText(PairTitle(preview, pair), style.utf8);
    out += style.colour ? "\x1b[0m\n" : "\n";
    for (int row = 1; row <= ScreenPicture::kRows; ++row) {
      AppendRow(out, pair.program, pair, row, style);
      if (paired) {
        const bool same = DifferingColumns(pair, row).empty();
        out += same ? (style.utf8 ? " \xE2\x94\x82 " : " | ") : " ! ";
        AppendRow(out, pair.pascal, pair, row, style);
      }
      out += '\n';
    }
    AppendNotes(out, paired ? &preview.program.name : nullptr, pair.program, style.utf8);
    if (paired) {
      AppendNotes(out, &preview.pascal->name, pair.pascal, style.utf8);
      for (const Cause& cause : pair.causes)
        out += "  " + GlyphText(CauseText(preview, cause), style.utf8) + "\n";
      for (int row = 1; row <= ScreenPicture::kRows; ++row) {
        const std::string cols = DifferingColumns(pair, row);
        if (!cols.empty())
          out += "  row " + std::to_string(row) + " differs at columns " + cols + "\n";
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace kestrel::screens
