#include "preview/console_form.h"

#include <array>

#include "platform/codepage/cp437.h"
#include "platform/screen/ansi_render.h"

namespace kestrel::screens {
namespace {

// A differing cell on a terminal: bright white on magenta.
constexpr uint8_t kDifferingCell = 0x5F;
// A pair side by side: two screens and the three columns between them.
constexpr int kSideBySide = 2 * ScreenPicture::kCols + 3;

void AppendGlyphs(std::string& out, std::string_view bytes, bool utf8) {
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (utf8) {
      AppendGlyph(out, b, true);
    } else {
      out += AsciiStandIn(b);
    }
  }
}

void AppendRow(std::string& out, const Screen* screen, const ScreenPair& pair, int row,
               ConsoleStyle style) {
  static const Screen kBlank{};
  const ScreenPicture& picture = (screen ? *screen : kBlank).picture;
  int current = -1;
  for (int col = 1; col <= ScreenPicture::kCols; ++col) {
    const PictureCell& cell = picture.At(col, row);
    if (style.colour) {
      const int attr = CellDiffers(pair, col, row) ? kDifferingCell : cell.attr;
      if (attr != current) AppendColours(out, static_cast<uint8_t>(attr));
      current = attr;
    }
    const char ch = static_cast<char>(cell.ch);
    AppendGlyphs(out, std::string_view(&ch, 1), style.utf8);
  }
  if (style.colour) out += "\x1b[0m";
}

void AppendNotes(std::string& out, const std::string* prefix, const Screen* screen, bool utf8) {
  if (screen == nullptr) return;
  for (const Note& note : screen->notes) {
    out += "  ";
    if (prefix) {
      AppendGlyphs(out, *prefix, utf8);
      out += " ";
    }
    out += "line " + std::to_string(note.line) + ", ";
    AppendGlyphs(out, note.text, utf8);
    out += "\n";
  }
}

void AppendTitle(std::string& out, const std::string& title, ConsoleStyle style) {
  if (style.colour) out += "\x1b[1m";
  AppendGlyphs(out, title, style.utf8);
  out += style.colour ? "\x1b[0m\n" : "\n";
}

}  // namespace

void ConsoleForm(const Preview& preview, ConsoleStyle style,
                 const std::function<bool(std::string_view)>& put) {
  std::string out;
  const bool paired = preview.pascal.has_value();
  const bool stacked = paired && style.columns > 0 && style.columns < kSideBySide;
  std::array<std::string, ScreenPicture::kRows> differing;  // each row's columns, for a pair
  for (const ScreenPair& pair : preview.pairs) {
    out.clear();
    if (paired) {
      for (int row = 1; row <= ScreenPicture::kRows; ++row)
        differing[static_cast<std::size_t>(row - 1)] = DifferingColumns(pair, row);
    }
    AppendTitle(out, PairTitle(preview, pair), style);
    if (stacked) {
      // Program above Pascal, each under its own title.
      for (const Screen* screen : {pair.program, pair.pascal}) {
        const std::string& name =
            screen == pair.program ? preview.program.name : preview.pascal->name;
        if (screen == pair.pascal) AppendTitle(out, ScreenTitle(name, screen), style);
        for (int row = 1; row <= ScreenPicture::kRows; ++row) {
          AppendRow(out, screen, pair, row, style);
          out += '\n';
        }
      }
    } else {
      for (int row = 1; row <= ScreenPicture::kRows; ++row) {
        AppendRow(out, pair.program, pair, row, style);
        if (paired) {
          const bool same = differing[static_cast<std::size_t>(row - 1)].empty();
          out += same ? (style.utf8 ? " \xE2\x94\x82 " : " | ") : " ! ";
          AppendRow(out, pair.pascal, pair, row, style);
        }
        out += '\n';
      }
    }
    AppendNotes(out, paired ? &preview.program.name : nullptr, pair.program, style.utf8);
    if (paired) {
      AppendNotes(out, &preview.pascal->name, pair.pascal, style.utf8);
      for (const Cause& cause : pair.causes) {
        out += "  ";
        AppendGlyphs(out, CauseText(preview, cause), style.utf8);
        out += "\n";
      }
      for (int row = 1; row <= ScreenPicture::kRows; ++row) {
        if (!differing[static_cast<std::size_t>(row - 1)].empty())
          out += "  " + DifferingRow(pair, row) + "\n";
      }
    }
    out += '\n';
    if (!put(out)) return;
  }
}

}  // namespace kestrel::screens
