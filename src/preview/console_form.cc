/*
 * Draws the previewed screens, or only their differences, as text handed piece by piece to a
 * callback. ConsoleForm chooses the form: screen by screen through AppendRow and AppendFindings,
 * or DifferencesForm when asked for or when the terminal is too narrow. Text gathers in one string
 * that is passed on after a screen, or earlier when findings make it large. A false from the
 * callback ends the work at once.
 */
#include "preview/console_form.h"

#include <array>

#include "platform/codepage/cp437.h"
#include "platform/screen/ansi_render.h"
#include "preview/findings.h"

namespace kestrel::screens {
namespace {

// A differing cell on a terminal: bright white on magenta.
constexpr uint8_t kDifferingCell = 0x5F;
// A pair side by side: two screens and the three columns between them.
constexpr int kSideBySide = 2 * ScreenPicture::kCols + 3;

void AppendRow(std::string& out, const Screen* screen, const ScreenPair& pair, int row,
               ConsoleStyle style) {
  // A missing screen is drawn as a blank one, so the row keeps its width and the other half of the
  // pair stays aligned.
  static const Screen kBlank{};
  const ScreenPicture& picture = (screen ? *screen : kBlank).picture;
  // No attribute byte equals -1, so the first cell always sets its colours; after that a colour
  // sequence is written only where the attribute changes.
  int current = -1;
  for (int col = 1; col <= ScreenPicture::kCols; ++col) {
    const PictureCell& cell = picture.At(col, row);
    if (style.colour) {
      const int attr = CellDiffers(pair, col, row) ? kDifferingCell : cell.attr;
      if (attr != current) AppendColours(out, static_cast<uint8_t>(attr));
      current = attr;
    }
    const char ch = static_cast<char>(cell.ch);
    AppendStandInText(out, std::string_view(&ch, 1), style.utf8);
  }
  // Reset at the row's end, or the separator and the next text would take the last cell's colours.
  if (style.colour) out += "\x1b[0m";
}

void AppendHeading(std::string& out, std::string_view text, ConsoleStyle style) {
  if (style.colour) out += "\x1b[1m";
  AppendStandInText(out, text, style.utf8);
  out += style.colour ? "\x1b[0m\n" : "\n";
}

// Each group a heading and its findings under it, "!" before those that
// make cells differ; with `say_screen` each names the screen it is on.
// What is made is given to `put` whenever it grows large.
bool AppendFindings(std::string& out, const FindingSource& source, bool say_screen,
                    ConsoleStyle style, const std::function<bool(std::string_view)>& put) {
  constexpr std::size_t kPiece = 64 * 1024;
  bool going = true;
  InGroups(
      source,
      [&](FindingGroup group, int count) {
        AppendHeading(out, "  " + GroupHeading(group, count) + ":", style);
      },
      [&](std::size_t number, const Finding& f) {
        out += f.differs ? "  ! " : "    ";
        if (say_screen) out += "screen " + std::to_string(number) + ", ";
        AppendStandInText(out, f.text, style.utf8);
        out += "\n";
        if (out.size() >= kPiece) {
          // The answer goes both to InGroups and to the caller, which must not call `put` again
          // after a false. Text still in `out` at the end is left for the caller to send.
          going = put(out);
          out.clear();
        }
        return going;
      });
  return going;
}

void DifferencesForm(const Preview& preview, ConsoleStyle style,
                     const std::function<bool(std::string_view)>& put, bool narrow) {
  std::string out;
  AppendHeading(out, Summary(preview), style);
  if (narrow) {
    out += "  (too narrow for a pair side by side: only what differs is listed)\n";
  }
  bool any = false;
  std::size_t number = 0;
  for (const ScreenPair& pair : preview.pairs) {
    ++number;
    // The number has already moved on, so the screens listed keep their place in the run: if only
    // the third differs, it is "screen 3".
    if (pair.differing == 0 && Findings(preview, pair).empty()) continue;
    any = true;
    out += "    screen " + std::to_string(number) + ": ";
    AppendStandInText(out, PairTitle(preview, pair), style.utf8);
    out += "\n";
  }
  if (!AppendFindings(out, RunFindings(preview), true, style, put)) return;
  if (!any) out += "  Nothing differs and nothing is left by hand.\n";
  (void)put(out);
}

}  // namespace

bool TooNarrowForPairs(const Preview& preview, int columns) {
  // A run without Pascal screens has no pairs and is never too narrow. With 80 columns a pair
  // takes 2 * 80 + 3 = 163, so 162 is too narrow and 163 fits; 0 means no limit.
  return preview.pascal.has_value() && columns > 0 && columns < kSideBySide;
}

void ConsoleForm(const Preview& preview, ConsoleStyle style,
                 const std::function<bool(std::string_view)>& put) {
  const bool narrow = TooNarrowForPairs(preview, style.columns);
  if (style.differences_only || narrow) {
    // The note about the width is shown only when the width forced this form, not when the
    // differences were asked for.
    DifferencesForm(preview, style, put, narrow && !style.differences_only);
    return;
  }
  std::string out;
  const bool paired = preview.pascal.has_value();
  std::array<std::string, ScreenPicture::kRows> differing;  // each row's columns, for a pair
  std::size_t number = 0;
  for (const ScreenPair& pair : preview.pairs) {
    out.clear();
    ++number;
    if (paired) {
      // Worked out once per pair, because both the separators and the list under the screen need
      // it.
      for (int row = 1; row <= ScreenPicture::kRows; ++row)
        differing[static_cast<std::size_t>(row - 1)] = DifferingColumns(pair, row);
    }
    AppendHeading(out, PairTitle(preview, pair), style);
    for (int row = 1; row <= ScreenPicture::kRows; ++row) {
      AppendRow(out, pair.program, pair, row, style);
      if (paired) {
        const bool same = differing[static_cast<std::size_t>(row - 1)].empty();
        // Each separator fills the three columns counted in kSideBySide; "!" marks a row that
        // differs even where there is no colour.
        out += same ? (style.utf8 ? " \xE2\x94\x82 " : " | ") : " ! ";
        AppendRow(out, pair.pascal, pair, row, style);
      }
      out += '\n';
    }
    const std::vector<Finding> findings = Findings(preview, pair);
    // May send part of this screen early, so one screen can reach `put` in several pieces.
    if (!AppendFindings(out, PairFindings(number, findings), false, style, put)) return;
    for (int row = 1; row <= ScreenPicture::kRows; ++row) {
      if (paired && !differing[static_cast<std::size_t>(row - 1)].empty())
        out += "  " + DifferingRow(pair, row) + "\n";
    }
    out += '\n';
    if (!put(out)) return;
  }
}

}  // namespace kestrel::screens
