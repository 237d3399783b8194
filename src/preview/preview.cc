#include "preview/preview.h"

#include <algorithm>
#include <array>
#include <climits>
#include <set>

#include "run/header_block.h"

namespace kestrel::screens {
namespace {

constexpr std::size_t kMaxCauses = 100;
const Screen kBlank{};

using RowHashes = std::array<uint64_t, ScreenPicture::kRows>;

RowHashes Hashes(const Screen& s) {
  RowHashes out{};
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    uint64_t h = 1469598103934665603ull;
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      const PictureCell& c = s.picture.At(col, row);
      // Expressions look alike whatever they show; past the place of one
      // whose width is not known, as a blank.
      const bool unknown = c.attr == colour::kExpressionUnknown;
      const unsigned char ch = c.attr == colour::kExpression ? 0 : unknown ? ' ' : c.ch;
      h = (h ^ ch) * 1099511628211ull;
      h = (h ^ (unknown ? colour::kScreen : c.attr)) * 1099511628211ull;
    }
    out[static_cast<std::size_t>(row - 1)] = h;
  }
  return out;
}

int SameRows(const RowHashes& a, const RowHashes& b, const RowHashes& blank) {
  int n = 0;
  for (std::size_t r = 0; r < a.size(); ++r) n += a[r] == b[r] && a[r] != blank[r] ? 1 : 0;
  return n;
}

// Pairs screens of two lists as an alignment that matches the most
// non-blank rows; in each gap between matches the screens left pair in
// order, the rest stand alone.
void Align(const std::vector<const Screen*>& left, const std::vector<const Screen*>& right,
           std::vector<ScreenPair>& pairs) {
  const std::size_t n = left.size(), m = right.size();
  const RowHashes blank = Hashes(kBlank);
  std::vector<RowHashes> hl, hr;
  for (const Screen* s : left) hl.push_back(Hashes(*s));
  for (const Screen* s : right) hr.push_back(Hashes(*s));
  std::vector<int> best((n + 1) * (m + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> int& { return best[i * (m + 1) + j]; };
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int same = SameRows(hl[i - 1], hr[j - 1], blank);
      at(i, j) = std::max({at(i - 1, j), at(i, j - 1), same > 0 ? at(i - 1, j - 1) + same : 0});
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> matches;  // 1-based, from the end
  for (std::size_t i = n, j = m; i > 0 && j > 0;) {
    if (at(i, j) == at(i - 1, j)) {
      --i;
    } else if (at(i, j) == at(i, j - 1)) {
      --j;
    } else {
      matches.push_back({i, j});
      --i;
      --j;
    }
  }
  std::reverse(matches.begin(), matches.end());
  matches.push_back({n + 1, m + 1});
  std::size_t i = 0, j = 0;  // the first screens not paired yet
  for (const auto& [mi, mj] : matches) {
    while (i + 1 < mi || j + 1 < mj) {
      pairs.push_back({i + 1 < mi ? left[i] : nullptr, j + 1 < mj ? right[j] : nullptr, {}, 0, {}});
      if (i + 1 < mi) ++i;
      if (j + 1 < mj) ++j;
    }
    if (mi > n) break;
    pairs.push_back({left[mi - 1], right[mj - 1], {}, 0, {}});
    i = mi;
    j = mj;
  }
}

// Pairs each program screen with the Pascal screen drawn by the lines
// translated from its own; a Pascal screen more (a ClrScr where the
// program clears nothing) stands alone.
void PairByLine(const std::vector<Screen>& left, const std::vector<Screen>& right,
                std::vector<ScreenPair>& pairs) {
  const auto start = [](const Screen& s) { return s.first_line - static_cast<int>(kHeaderLines); };
  std::size_t j = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const int end = i + 1 < left.size() ? left[i + 1].first_line : INT_MAX;
    for (; j < right.size() && start(right[j]) < left[i].first_line; ++j)
      pairs.push_back({nullptr, &right[j], {}, 0, {}});
    const Screen* partner = nullptr;
    for (; j < right.size() && start(right[j]) < end; ++j) {
      if (partner) pairs.push_back({nullptr, partner, {}, 0, {}});
      partner = &right[j];
    }
    pairs.push_back({&left[i], partner, {}, 0, {}});
  }
  for (; j < right.size(); ++j) pairs.push_back({nullptr, &right[j], {}, 0, {}});
}

void Compare(ScreenPair& pair) {
  const ScreenPicture& a = (pair.program ? *pair.program : kBlank).picture;
  const ScreenPicture& b = (pair.pascal ? *pair.pascal : kBlank).picture;
  // A screen without a partner that draws nothing of its own is shown for
  // what is listed under it; what it still shows was compared before.
  const Screen* alone = pair.program ? (pair.pascal ? nullptr : pair.program) : pair.pascal;
  if (alone && !alone->draws) {
    pair.differs.assign(ScreenPicture::kCols * ScreenPicture::kRows, false);
    return;
  }
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      const bool differs = !SameLook(a.At(col, row), b.At(col, row));
      pair.differs.push_back(differs);
      pair.differing += differs ? 1 : 0;
    }
  }
}

// The note the program side keeps about `line`, if any.
const Note* ProgramNote(const SideScreens& program, int line) {
  const auto after = std::upper_bound(program.screens.begin(), program.screens.end(), line,
                                      [](int l, const Screen& s) { return l < s.first_line; });
  if (after == program.screens.begin()) return nullptr;
  for (const Note& note : std::prev(after)->notes) {
    if (note.line == line && note.kind != NoteKind::kClipped && note.kind != NoteKind::kLeftOut)
      return &note;
  }
  return nullptr;
}

int ElementLine(const Screen* s, int col, int row) {
  if (s == nullptr) return 0;
  const int e = s->picture.At(col, row).element;
  return e < 0 ? 0 : s->elements[static_cast<std::size_t>(e)].line;
}

// The note of the line where a pair's screens begin, on either side: a
// clear that one side makes and the other does not explains the cells that
// only one side shows.
const Note* BoundaryNote(const Preview& preview, const ScreenPair& pair) {
  if (pair.program) {
    if (const Note* n = ProgramNote(preview.program, pair.program->first_line)) return n;
  }
  if (pair.pascal && preview.paired_by_line) {
    return ProgramNote(preview.program, pair.pascal->first_line - static_cast<int>(kHeaderLines));
  }
  return nullptr;
}

void FindCauses(const Preview& preview, ScreenPair& pair) {
  std::set<std::pair<int, int>> lines;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      if (!CellDiffers(pair, col, row)) continue;
      lines.insert({ElementLine(pair.program, col, row), ElementLine(pair.pascal, col, row)});
    }
  }
  std::set<std::pair<int, std::string>> said;
  for (const auto& [lp, lq] : lines) {
    if (pair.causes.size() == kMaxCauses) {
      pair.causes.push_back({0, 0, "and more differences, not listed"});
      return;
    }
    const int translated_from =
        preview.paired_by_line && lq > 0 ? lq - static_cast<int>(kHeaderLines) : 0;
    Cause cause{lp, lq, {}};
    if (const Note* note = lp ? ProgramNote(preview.program, lp) : nullptr) {
      cause.text = note->text;
    } else if (const Note* from =
                   translated_from > 0 ? ProgramNote(preview.program, translated_from) : nullptr) {
      cause = {translated_from, lq, from->text};
    } else if (lp && lq) {
      cause.text = "a real edit: the Pascal draws here otherwise than the program";
    } else if (const Note* boundary = BoundaryNote(preview, pair)) {
      cause = {boundary->line, lq, boundary->text};
    } else if (lp) {
      cause.text = "drawn by the program, not by the Pascal";
    } else {
      cause.program_line = translated_from;
      cause.text = "drawn by the Pascal, not by the program";
    }
    if (said.insert({cause.program_line, cause.text}).second)
      pair.causes.push_back(std::move(cause));
  }
}

}  // namespace

std::vector<int> ScreenStarts(const SideScreens& side) {
  std::vector<int> starts;
  for (const Screen& s : side.screens) starts.push_back(s.first_line);
  return starts;
}

void PairScreens(Preview& preview) {
  preview.pairs.clear();
  const std::vector<Screen>& left = preview.program.screens;
  if (!preview.pascal) {
    for (const Screen& s : left) preview.pairs.push_back({&s, nullptr, {}, 0, {}});
    return;
  }
  const SideScreens& pascal = *preview.pascal;
  preview.paired_by_line =
      pascal.header_block && pascal.lines == preview.program.lines + static_cast<int>(kHeaderLines);
  if (preview.paired_by_line) {
    PairByLine(left, pascal.screens, preview.pairs);
  } else {
    std::vector<const Screen*> l, r;
    for (const Screen& s : left) l.push_back(&s);
    for (const Screen& s : pascal.screens) {
      // A screen only kept to pair by line has no part in an alignment.
      if (!(s.kept && !s.draws && s.notes.empty())) r.push_back(&s);
    }
    Align(l, r, preview.pairs);
  }
  for (ScreenPair& pair : preview.pairs) {
    Compare(pair);
    FindCauses(preview, pair);
  }
}

std::string ScreenTitle(const std::string& name, const Screen* screen) {
  std::string title = name;
  if (screen == nullptr) return title.append(": no screen");
  if (screen->first_line >= screen->last_line) {
    title.append(" line ").append(std::to_string(screen->first_line));
  } else {
    title.append(" lines ")
        .append(std::to_string(screen->first_line))
        .append("-")
        .append(std::to_string(screen->last_line));
  }
  if (!screen->title.empty()) title.append(" (").append(screen->title).append(")");
  return title;
}

std::string PairTitle(const Preview& preview, const ScreenPair& pair) {
  std::string title = ScreenTitle(preview.program.name, pair.program);
  if (!preview.pascal) return title;
  title += " | " + ScreenTitle(preview.pascal->name, pair.pascal) + " | ";
  title +=
      std::to_string(pair.differing) + (pair.differing == 1 ? " cell differs" : " cells differ");
  return title;
}

std::string CauseText(const Preview& preview, const Cause& cause) {
  std::string out = "differs: ";
  if (cause.program_line > 0)
    out += preview.program.name + " line " + std::to_string(cause.program_line);
  if (cause.pascal_line > 0 && preview.pascal) {
    out += cause.program_line > 0 ? " (" : "";
    out += preview.pascal->name + " line " + std::to_string(cause.pascal_line);
    out += cause.program_line > 0 ? ")" : "";
  }
  return out + (cause.program_line > 0 || cause.pascal_line > 0 ? ": " : "") + cause.text;
}

std::string DifferingColumns(const ScreenPair& pair, int row) {
  std::string out;
  const auto at = [&](int col) { return CellDiffers(pair, col, row); };
  for (int col = 1; col <= ScreenPicture::kCols; ++col) {
    if (!at(col)) continue;
    int end = col;
    while (end < ScreenPicture::kCols && at(end + 1)) ++end;
    if (!out.empty()) out += ", ";
    out += std::to_string(col);
    if (end > col) out.append("-").append(std::to_string(end));
    col = end;
  }
  return out;
}

}  // namespace kestrel::screens
