#include "preview/preview.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <set>
#include <tuple>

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

// Compares row r with row r, so a text moved down one row scores nothing. Rows blank on both sides
// are not counted, or two nearly empty screens would seem a good match.
int SameRows(const RowHashes& a, const RowHashes& b, const RowHashes& blank) {
  int n = 0;
  for (std::size_t r = 0; r < a.size(); ++r) n += a[r] == b[r] && a[r] != blank[r] ? 1 : 0;
  return n;
}

using Matches = std::vector<std::pair<std::size_t, std::size_t>>;  // 1-based, in order

// The screens of two lists that show the same rows, as an alignment that
// matches the most non-blank rows.
Matches SameRowMatches(const std::vector<const Screen*>& left,
                       const std::vector<const Screen*>& right) {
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
  Matches matches;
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
  return matches;
}

// Pairs the screens of two lists that show the same rows; `paired` gains
// every screen given a partner.
void PairSameRows(const std::vector<const Screen*>& left, const std::vector<const Screen*>& right,
                  std::vector<ScreenPair>& pairs, std::set<const Screen*>& paired) {
  for (const auto& [i, j] : SameRowMatches(left, right)) {
    pairs.push_back({left[i - 1], right[j - 1], {}, 0});
    paired.insert(left[i - 1]);
    paired.insert(right[j - 1]);
  }
}

// Pairs screens of two lists as an alignment that matches the most
// non-blank rows; in each gap between matches the screens left that draw
// pair in order, the rest stand alone.
void Align(const std::vector<const Screen*>& left, const std::vector<const Screen*>& right,
           std::vector<ScreenPair>& pairs) {
  const std::size_t n = left.size(), m = right.size();
  Matches matches = SameRowMatches(left, right);
  matches.push_back({n + 1, m + 1});
  std::size_t i = 0, j = 0;  // the first screens not paired yet
  for (const auto& [mi, mj] : matches) {
    // Between two matches the screens that draw pair in order; one that
    // draws nothing stands alone rather than take a drawn screen's partner.
    std::vector<const Screen*> drawn_left, drawn_right;
    for (; i + 1 < mi; ++i) {
      if (left[i]->draws)
        drawn_left.push_back(left[i]);
      else
        pairs.push_back({left[i], nullptr, {}, 0});
    }
    for (; j + 1 < mj; ++j) {
      if (right[j]->draws)
        drawn_right.push_back(right[j]);
      else
        pairs.push_back({nullptr, right[j], {}, 0});
    }
    for (std::size_t k = 0; k < std::max(drawn_left.size(), drawn_right.size()); ++k) {
      pairs.push_back({k < drawn_left.size() ? drawn_left[k] : nullptr,
                       k < drawn_right.size() ? drawn_right[k] : nullptr,
                       {},
                       0});
    }
    if (mi > n) break;
    pairs.push_back({left[mi - 1], right[mj - 1], {}, 0});
    i = mi;
    j = mj;
  }
}

std::vector<const Screen*> NotIn(const std::vector<const Screen*>& screens,
                                 const std::set<const Screen*>& paired) {
  std::vector<const Screen*> out;
  for (const Screen* s : screens) {
    if (paired.count(s) == 0) out.push_back(s);
  }
  return out;
}

std::vector<const Screen*> Titled(const std::vector<const Screen*>& screens,
                                  const std::string& title) {
  std::vector<const Screen*> out;
  for (const Screen* s : screens) {
    if (s->title == title) out.push_back(s);
  }
  return out;
}

// Puts pairs in the program's order; a Pascal screen without a program
// partner follows the pair of the Pascal screen before it.
void InProgramOrder(const std::vector<const Screen*>& left, const std::vector<const Screen*>& right,
                    std::vector<ScreenPair>& pairs) {
  std::map<const Screen*, std::size_t> left_at, right_at, partner_at;
  for (std::size_t i = 0; i < left.size(); ++i) left_at[left[i]] = i;
  for (std::size_t j = 0; j < right.size(); ++j) right_at[right[j]] = j;
  for (const ScreenPair& p : pairs) {
    if (p.program && p.pascal) partner_at[p.pascal] = left_at[p.program];
  }
  // Program screen i sorts as 2i + 1; a Pascal screen alone as 2i + 2 after
  // the one before it that has partner i, or as 0; ties in the Pascal's
  // order. The last of each key is the pair's place.
  std::vector<std::size_t> alone_key(right.size(), 0);
  for (std::size_t j = 0; j < right.size(); ++j) {
    const auto partner = partner_at.find(right[j]);
    alone_key[j] = partner != partner_at.end() ? 2 * partner->second + 2
                   : j > 0                     ? alone_key[j - 1]
                                               : 0;
  }
  std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> keys;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const ScreenPair& p = pairs[k];
    if (p.program) {
      keys.emplace_back(2 * left_at[p.program] + 1, 0, k);
    } else {
      const std::size_t j = right_at[p.pascal];
      keys.emplace_back(alone_key[j], j, k);
    }
  }
  std::sort(keys.begin(), keys.end());
  std::vector<ScreenPair> ordered;
  for (const auto& key : keys) ordered.push_back(std::move(pairs[std::get<2>(key)]));
  pairs = std::move(ordered);
}

// The names of `left`'s screens that `right` has too, in `left`'s order.
std::vector<std::string> SharedTitles(const std::vector<const Screen*>& left,
                                      const std::vector<const Screen*>& right) {
  std::set<std::string> right_titles, seen;
  for (const Screen* s : right) right_titles.insert(s->title);
  std::vector<std::string> out;
  for (const Screen* s : left) {
    if (right_titles.count(s->title) > 0 && seen.insert(s->title).second) out.push_back(s->title);
  }
  return out;
}

// Pairs screens showing the same rows within each procedure or function
// name both sides have, then among all the screens still alone, whatever
// their name (a main body may draw what a procedure drew, duplicate names
// may be swapped). What is left pairs in order within each name both
// sides still have, then the rest among themselves.
void PairByName(const std::vector<const Screen*>& left, const std::vector<const Screen*>& right,
                std::vector<ScreenPair>& pairs) {
  std::set<const Screen*> paired;
  for (const std::string& title : SharedTitles(left, right))
    PairSameRows(Titled(left, title), Titled(right, title), pairs, paired);
  PairSameRows(NotIn(left, paired), NotIn(right, paired), pairs, paired);
  const std::vector<const Screen*> left_rest = NotIn(left, paired),
                                   right_rest = NotIn(right, paired);
  for (const std::string& title : SharedTitles(left_rest, right_rest)) {
    const std::vector<const Screen*> l = Titled(left_rest, title), r = Titled(right_rest, title);
    Align(l, r, pairs);
    paired.insert(l.begin(), l.end());
    paired.insert(r.begin(), r.end());
  }
  Align(NotIn(left_rest, paired), NotIn(right_rest, paired), pairs);
  InProgramOrder(left, right, pairs);
}

// Pairs each program screen with the Pascal screen drawn by the lines
// translated from its own; a Pascal screen more (a ClrScr where the
// program clears nothing) stands alone.
void PairByLine(const Screens& left, const Screens& right, std::vector<ScreenPair>& pairs) {
  const auto start = [](const Screen& s) { return s.first_line - static_cast<int>(kHeaderLines); };
  std::size_t j = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const int end = i + 1 < left.size() ? left[i + 1].first_line : INT_MAX;
    for (; j < right.size() && start(right[j]) < left[i].first_line; ++j)
      pairs.push_back({nullptr, &right[j], {}, 0});
    const Screen* partner = nullptr;
    for (; j < right.size() && start(right[j]) < end; ++j) {
      if (partner) pairs.push_back({nullptr, partner, {}, 0});
      partner = &right[j];
    }
    pairs.push_back({&left[i], partner, {}, 0});
  }
  for (; j < right.size(); ++j) pairs.push_back({nullptr, &right[j], {}, 0});
}

// 0 means no line: there is no screen, or the cell has no element (a negative index).
int ElementLine(const Screen* s, int col, int row) {
  if (s == nullptr) return 0;
  const int e = s->picture.At(col, row).element;
  return e < 0 ? 0 : s->elements[static_cast<std::size_t>(e)].line;
}

}  // namespace

bool CellPastStop(const Preview& preview, const ScreenPair& pair, int col, int row) {
  if (!preview.stop || pair.program == nullptr) return false;
  if (ElementLine(pair.program, col, row) < preview.stop->program_line) return false;
  const ScreenPicture& b = (pair.pascal ? *pair.pascal : kBlank).picture;
  return !SameLook(pair.program->picture.At(col, row), b.At(col, row));
}

namespace {

// A screen without a partner that draws nothing of its own is shown for
// what is listed under it; what it still shows was compared before.
bool ShownForNotesAlone(const ScreenPair& pair) {
  const Screen* alone = pair.program ? (pair.pascal ? nullptr : pair.program) : pair.pascal;
  return alone && !alone->draws;
}

void Compare(const Preview& preview, ScreenPair& pair) {
  const ScreenPicture& a = (pair.program ? *pair.program : kBlank).picture;
  const ScreenPicture& b = (pair.pascal ? *pair.pascal : kBlank).picture;
  if (ShownForNotesAlone(pair)) {
    pair.differs.assign(ScreenPicture::kCols * ScreenPicture::kRows, false);
    return;
  }
  // What the program draws from the line kestrel stopped at on is no
  // difference of the Pascal: it was never translated.
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      const bool differs =
          !CellPastStop(preview, pair, col, row) && !SameLook(a.At(col, row), b.At(col, row));
      pair.differs.push_back(differs);
      pair.differing += differs ? 1 : 0;
    }
  }
}

// Each line that draws past the line kestrel stopped at, where the Pascal
// shows otherwise.
void UntranslatedCauses(const Preview& preview, const ScreenPair& pair,
                        std::vector<Cause>& causes) {
  if (ShownForNotesAlone(pair)) return;
  std::set<int> untranslated;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      if (CellPastStop(preview, pair, col, row))
        untranslated.insert(ElementLine(pair.program, col, row));
    }
  }
  for (const int line : untranslated) {
    if (causes.size() == kMaxCauses) break;
    causes.push_back(
        {line, 0, "drawn by the program; the Pascal ends before this line", true, false});
  }
}

// A note found, with its text.
struct NoteFound {
  const Note* note = nullptr;
  std::string text;
  explicit operator bool() const { return note != nullptr; }
  const Note* operator->() const { return note; }
};

// The note a side keeps about `line`, if any; not a drawing clipped or
// lines left out, which explain no difference.
NoteFound NoteOfLine(const SideScreens& side, int line) {
  const auto after = std::upper_bound(side.screens.begin(), side.screens.end(), line,
                                      [](int l, const Screen& s) { return l < s.first_line; });
  if (after == side.screens.begin()) return {};
  const Screen& screen = *std::prev(after);
  for (const Note& note : screen.notes) {
    if (note.line == line && note.kind != NoteKind::kClipped && note.kind != NoteKind::kLeftOut)
      return {&note, screen.Text(note)};
  }
  return {};
}

// The line that drew a cell on this screen; 0 for a cell blank or carried
// over from before the screen began (a READ keeps what the display shows).
int DrawnHere(const Screen* s, int col, int row) {
  const int line = ElementLine(s, col, row);
  return s && line >= s->first_line ? line : 0;
}

// The note of the line where a pair's screens begin, on either side: a
// clear that one side makes and the other does not explains the cells that
// only one side shows.
NoteFound BoundaryNote(const Preview& preview, const ScreenPair& pair) {
  if (pair.program) {
    if (const NoteFound n = NoteOfLine(preview.program, pair.program->first_line)) return n;
  }
  if (pair.pascal && preview.paired_by_line) {
    return NoteOfLine(preview.program, pair.pascal->first_line - static_cast<int>(kHeaderLines));
  }
  return {};
}

// Blames cells on the statements that drew them: the program's line `lp`
// and the Pascal's `lq` (0 where that side drew nothing there).
Cause Blame(const Preview& preview, int lp, int lq) {
  const int translated_from =
      preview.paired_by_line && lq > 0 ? lq - static_cast<int>(kHeaderLines) : 0;
  // kestrel's verdict on its own translation of a line tells of this
  // Pascal only where it is that translation; another Pascal is judged by
  // what it draws.
  NoteFound note = lp ? NoteOfLine(preview.program, lp) : NoteFound{};
  if (note && !preview.paired_by_line && JudgesTranslation(note->kind)) note = {};
  if (note) return {lp, lq, note.text, false, false};
  if (const NoteFound from =
          translated_from ? NoteOfLine(preview.program, translated_from) : NoteFound{})
    return {translated_from, lq, from.text, false, false};
  if (const NoteFound own = lq ? NoteOfLine(*preview.pascal, lq) : NoteFound{})
    return {lp ? lp : translated_from, lq, own.text, false, false};
  if (lp && lq)
    return {lp, lq, "a real edit: the Pascal draws here otherwise than the program", false, false};
  if (lp) return {lp, 0, "drawn by the program, not by the Pascal", false, false};
  return {translated_from, lq, "drawn by the Pascal, not by the program", false, false};
}

// What one statement draws on a screen: its text, cell by cell, and where
// it begins.
struct Drawn {
  std::string text;
  int col = 0, row = 0;
};

// Each line's drawing on `s`, as far as it still shows.
std::map<int, Drawn> DrawnByLine(const Screen& s) {
  std::map<int, Drawn> out;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      const int line = DrawnHere(&s, col, row);
      if (line == 0) continue;
      Drawn& d = out[line];
      if (d.text.empty()) d = {{}, col, row};
      d.text += static_cast<char>(s.picture.At(col, row).ch);
    }
  }
  return out;
}

std::string PlaceText(int col, int row) {
  const DbasePlace p = InDbase({.col = col, .row = row});
  return "row " + std::to_string(p.row) + ", column " + std::to_string(p.col);
}

// A Pascal that is not kestrel's translation and draws a program line's
// text whole at another place: the cells of both lines are that one fault.
std::map<std::pair<int, int>, Cause> Moved(const Preview& preview, const ScreenPair& pair) {
  std::map<std::pair<int, int>, Cause> out;  // (0 program, 1 Pascal; its line)
  if (preview.paired_by_line || !pair.program || !pair.pascal) return out;
  const std::map<int, Drawn> left = DrawnByLine(*pair.program);
  const std::map<int, Drawn> right = DrawnByLine(*pair.pascal);
  std::map<std::string, std::vector<int>> right_by_text;
  for (const auto& [line, d] : right) right_by_text[d.text].push_back(line);
  for (const auto& [lp, d] : left) {
    // A text of one glyph or of blanks is found anywhere.
    if (d.text.size() < 2 || d.text.find_first_not_of(' ') == std::string::npos) continue;
    const auto found = right_by_text.find(d.text);
    if (found == right_by_text.end() || found->second.size() != 1) continue;
    const int lq = found->second.front();
    const Drawn& q = right.at(lq);
    if (q.col == d.col && q.row == d.row) continue;
    const Cause cause{lp, lq,
                      "placed elsewhere: the Pascal places it at " + PlaceText(q.col, q.row) +
                          ", dBASE at " + PlaceText(d.col, d.row),
                      false, true};
    out.insert({{0, lp}, cause});
    out.insert({{1, lq}, cause});
  }
  return out;
}

void FindCauses(const Preview& preview, const ScreenPair& pair, std::vector<Cause>& causes) {
  // Per cell: the lines that drew it on this screen, then those that drew
  // what it still shows from before.
  std::set<std::tuple<int, int, int, int>> lines;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      if (!CellDiffers(pair, col, row)) continue;
      lines.insert({DrawnHere(pair.program, col, row), DrawnHere(pair.pascal, col, row),
                    ElementLine(pair.program, col, row), ElementLine(pair.pascal, col, row)});
    }
  }
  std::set<std::tuple<int, int, std::string>> said;  // each statement named, on either side
  const std::map<std::pair<int, int>, Cause> moved = Moved(preview, pair);
  for (const auto& [here_p, here_q, lp, lq] : lines) {
    if (causes.size() >= kMaxCauses) {
      causes.push_back({0, 0, "and more differences, not listed", false, false});
      return;
    }
    Cause cause;
    // A moved text explains a cell where the other side draws nothing or
    // draws the same text.
    const auto by_p = moved.find({0, here_p}), by_q = moved.find({1, here_q});
    const bool moved_p = by_p != moved.end() && (here_q == 0 || here_q == by_p->second.pascal_line);
    const bool moved_q =
        by_q != moved.end() && (here_p == 0 || here_p == by_q->second.program_line);
    if (moved_p || moved_q) {
      cause = (moved_p ? by_p : by_q)->second;
    } else if (here_p || here_q) {
      cause = Blame(preview, here_p, here_q);
    } else if (const NoteFound boundary = BoundaryNote(preview, pair)) {
      // Neither side drew the cell on this screen: what the two start with
      // differs, and the line where they begin says why.
      cause = {boundary->line, lq, boundary.text, false, false};
    } else {
      cause = Blame(preview, lp, lq);
    }
    if (said.insert({cause.program_line, cause.pascal_line, cause.text}).second)
      causes.push_back(std::move(cause));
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
  const Screens& left = preview.program.screens;
  if (!preview.pascal) {
    for (const Screen& s : left) preview.pairs.push_back({&s, nullptr, {}, 0});
    return;
  }
  const SideScreens& pascal = *preview.pascal;
  const SideScreens& program = preview.program;
  const int header = static_cast<int>(kHeaderLines);
  preview.stop.reset();
  if (pascal.header_block && program.translation_stops_at > 0 &&
      pascal.lines == header + program.translation_stops_at - 1) {
    preview.stop =
        TranslationStop{pascal.lines, program.translation_stops_at, program.translation_stop};
  }
  // Line for line kestrel's output: its header block, and each line where
  // kestrel wrote its translation still of the same shape (edits within
  // lines only).
  preview.paired_by_line = pascal.header_block &&
                           (pascal.lines == program.lines + header || preview.stop) &&
                           pascal.line_shapes == program.line_shapes;
  if (preview.paired_by_line) {
    PairByLine(left, pascal.screens, preview.pairs);
  } else {
    std::vector<const Screen*> l, r;
    for (const Screen& s : left) l.push_back(&s);
    for (const Screen& s : pascal.screens) {
      // A screen only kept to pair by line has no part in an alignment.
      if (!(s.kept && !s.draws && s.notes.empty())) r.push_back(&s);
    }
    PairByName(l, r, preview.pairs);
  }
  for (ScreenPair& pair : preview.pairs) Compare(preview, pair);
}

std::vector<Cause> Causes(const Preview& preview, const ScreenPair& pair) {
  std::vector<Cause> causes;
  UntranslatedCauses(preview, pair, causes);
  FindCauses(preview, pair, causes);
  return causes;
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

std::string StopText(const Preview& preview) {
  if (!preview.stop) return {};
  return "the Pascal ends at line " + std::to_string(preview.stop->pascal_lines) +
         ": kestrel stops at " + preview.program.name + " line " +
         std::to_string(preview.stop->program_line) + ", " + preview.stop->why;
}

std::string DifferingRow(const ScreenPair& pair, int row) {
  const std::string cols = DifferingColumns(pair, row);
  if (cols.empty()) return cols;
  return "row " + std::to_string(InDbase({.col = 1, .row = row}).row) + " differs at columns " +
         cols;
}

std::string DifferingColumns(const ScreenPair& pair, int row) {
  std::string out;
  const auto at = [&](int col) { return CellDiffers(pair, col, row); };
  for (int col = 1; col <= ScreenPicture::kCols; ++col) {
    if (!at(col)) continue;
    int end = col;
    while (end < ScreenPicture::kCols && at(end + 1)) ++end;
    if (!out.empty()) out += ", ";
    const auto dbase_col = [row](int c) { return InDbase({.col = c, .row = row}).col; };
    out += std::to_string(dbase_col(col));
    if (end > col) out.append("-").append(std::to_string(dbase_col(end)));
    col = end;
  }
  return out;
}

}  // namespace kestrel::screens
