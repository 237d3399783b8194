// What is shown: the program's screens, and with a Pascal source the pairs
// of its screens and the source's, with the cells that differ and, for
// each difference, the program line that causes it.
//
// Pairs are made by source line when the Pascal is kestrel's output (its
// header block intact, then one line per program line, or the lines before
// the one where kestrel stopped on a table failure): each program screen
// meets the Pascal screen drawn by the lines translated from its own lines.
// Any other Pascal is paired by procedure or function name first (the
// program's main body with the Pascal's), the screens of each name aligned
// to match as many drawn rows as can be, so that a screen added or removed
// on one side shifts no other pair; the screens of names only one side has
// are aligned among themselves. A screen that draws nothing is paired only
// where it matches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/side_screens.h"

namespace kestrel::screens {

// Why cells of a pair differ, with the program line to blame (0 when only
// a Pascal line is known).
struct Cause {
  int program_line = 0;
  int pascal_line = 0;
  std::string text;  // code page 437 bytes
  // No difference: what the program line draws past the line kestrel
  // stopped at (TranslationStop).
  bool not_translated = false;
  // A text the Pascal draws at another place than the program.
  bool elsewhere = false;
};

struct ScreenPair {
  const Screen* program = nullptr;  // null where one side has no screen to pair
  const Screen* pascal = nullptr;
  std::vector<bool> differs;  // per cell, row by row; empty without a Pascal side
  int differing = 0;
};

// Where kestrel's translation stopped: the Pascal holds the lines before
// the program line whose table failed, the rest is not translated.
struct TranslationStop {
  int pascal_lines = 0;  // the Pascal's last line
  int program_line = 0;  // the first program line it lacks
  std::string why;       // the table failure
};

struct Preview {
  SideScreens program;
  std::optional<SideScreens> pascal;
  bool paired_by_line = false;
  std::optional<TranslationStop> stop;  // set by PairScreens
  std::vector<ScreenPair> pairs;        // filled by PairScreens
};

// The first lines of the program's screens, for ReadPascalScreens.
std::vector<int> ScreenStarts(const SideScreens& side);

void PairScreens(Preview& preview);

// Why the cells of a pair differ, at most a hundred causes and then one
// that says more are not listed. Made again whenever asked, so that no
// more than one pair's are ever held.
std::vector<Cause> Causes(const Preview& preview, const ScreenPair& pair);

// "CUSTENT.PRG lines 9-29"; for a missing screen "CUSTENT.PAS: no screen".
std::string ScreenTitle(const std::string& name, const Screen* screen);
// The title of a pair: both screens and the count of differing cells.
std::string PairTitle(const Preview& preview, const ScreenPair& pair);

// Whether a pair's cell differs; never without a Pascal side.
inline bool CellDiffers(const ScreenPair& pair, int col, int row) {
  return !pair.differs.empty() &&
         pair.differs[static_cast<std::size_t>((row - 1) * ScreenPicture::kCols + col - 1)];
}

// Whether the program drew the cell from the line kestrel stopped at on,
// and the Pascal shows otherwise: no difference, but never translated.
bool CellPastStop(const Preview& preview, const ScreenPair& pair, int col, int row);

// Where and why the Pascal ends early: "the Pascal ends at line 21: kestrel
// stops at P.PRG line 6: ...".
std::string StopText(const Preview& preview);

// Rows and columns are listed as dBASE counts them, from 0 (as in @ r,c),
// in every form, while the pictures' own places count from 1.
// Runs of differing columns of the picture's row `row`: "30-34, 39".
std::string DifferingColumns(const ScreenPair& pair, int row);
// "row 5 differs at columns 30-34, 39"; empty where the row does not differ.
std::string DifferingRow(const ScreenPair& pair, int row);

}  // namespace kestrel::screens
