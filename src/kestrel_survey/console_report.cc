#include "kestrel_survey/console_report.h"

#include <algorithm>

#include "platform/codepage/cp437.h"

namespace kestrel::survey {
namespace {

// Worse rows first; rows alike by path.
bool Worse(const Row& a, const Row& b) {
  const int64_t x = Badness(a), y = Badness(b);
  return x != y ? x > y : a.path < b.path;
}

std::string LinesText(const std::array<int64_t, kLineKinds>& lines) {
  const int64_t all = AllLines(lines);
  std::string out = std::to_string(all) + (all == 1 ? " line" : " lines");
  const char* sep = ": ";
  for (std::size_t k = 1; k <= kLineKinds; ++k) {
    const std::size_t kind = k % kLineKinds;  // unchanged last
    if (lines[kind] == 0) continue;
    out += sep + LineKindName(kind) + " " + std::to_string(lines[kind]);
    sep = ", ";
  }
  return out;
}

// `text` cut or padded to `width` glyphs (one per byte), then drawn.
std::string Cell(const std::string& text, std::size_t width, bool utf8, bool right = false) {
  std::string cut = text.size() > width ? text.substr(0, width - 1) + "~" : text;
  std::string pad(width - cut.size(), ' ');
  return right ? pad + GlyphText(cut, utf8) : GlyphText(cut, utf8) + pad;
}

// A path cut keeps its end, where the names differ (HOT11, HOT15), behind
// a mark that no 8.3 name holds.
std::string PathCell(const std::string& path, std::size_t width, bool utf8) {
  if (path.size() <= width) return Cell(path, width, utf8);
  return (utf8 ? "\xe2\x80\xa6" : "<") + GlyphText(path.substr(path.size() - (width - 1)), utf8);
}

}  // namespace

std::string PlainLine(const Row& row, bool utf8) {
  std::string line = row.path + ": " + OutcomeText(row);
  if (row.kind == FoundKind::kProgram) {
    if (row.end.kind != EndKind::kComplete)
      line += " (line " + std::to_string(row.line_count) + ")";
    if (row.free_form) line += "; " + FreeFormText(row);
    line += "; " + LinesText(row.lines);
    if (!row.tables.empty()) line += "; tables " + TablesText(row);
    if (row.lf_ended) line += "; LF line ends (read as LF-ended)";
    if (!row.output_taken_by.empty()) line += "; output name taken by " + row.output_taken_by;
    if (row.screens && row.screens->statements > 0) line += "; " + ScreensText(*row.screens);
  }
  if (!row.problem.empty()) line += "; " + row.problem;
  return GlyphText(line, utf8) + "\n";
}

// Only numbers and fixed words: nothing to draw as glyphs.
std::string PlainTotals(const SurveyTotals& t) {
  std::string out = std::to_string(t.programs) + " programs: " + std::to_string(t.complete) +
                    " complete, " + std::to_string(t.failed) + " failed, " +
                    std::to_string(t.clean) + " clean";
  if (t.not_surveyed) out += "; " + std::to_string(t.not_surveyed) + " not surveyed";
  if (t.missing_tables) out += "; " + std::to_string(t.missing_tables) + " tables missing";
  if (t.left_for_hand) out += "; " + std::to_string(t.left_for_hand) + " lines left for hand";
  if (t.lf_ended) out += "; " + std::to_string(t.lf_ended) + " LF-ended";
  out += "\n" + LinesText(t.lines) + "\n";
  if (t.screens.statements > 0) out += ScreensText(t.screens) + "\n";
  return out;
}

std::string ProgressBar(int64_t done, int64_t total, const std::string& path, bool utf8,
                        std::size_t width) {
  constexpr std::size_t kBar = 30;
  const int64_t shown = std::min(done, total);
  const std::size_t filled =
      total <= 0 || shown <= 0
          ? 0
          : static_cast<std::size_t>(static_cast<int64_t>(kBar) * shown / total);
  std::string bar = "[" + std::string(filled, '#') + std::string(kBar - filled, ' ') + "] " +
                    std::to_string(done) + "/" + std::to_string(total) + " ";
  const std::size_t room = width > bar.size() ? width - bar.size() - 1 : 0;
  const std::string name = path.size() > room ? path.substr(path.size() - room) : path;
  return bar + GlyphText(name, utf8);
}

void WorstRows::Offer(const Row& row) {
  // The heap's top is the best of those kept: the one to give up first.
  heap_.push_back(row);
  std::push_heap(heap_.begin(), heap_.end(), Worse);
  if (heap_.size() > kWorstShown) {
    std::pop_heap(heap_.begin(), heap_.end(), Worse);
    heap_.pop_back();
  }
}

std::vector<Row> WorstRows::Sorted() const {
  std::vector<Row> rows = heap_;
  std::sort(rows.begin(), rows.end(), Worse);
  return rows;
}

std::string SummaryTable(const std::vector<Row>& worst, const SurveyTotals& totals, bool utf8,
                         std::size_t width) {
  constexpr std::size_t kOutcome = 18, kNumber = 7, kFlags = 8;
  // The columns after the name and the blanks between; the last column of
  // the terminal is left free, where a glyph would wrap the line.
  const std::size_t fixed = kOutcome + 2 * kNumber + kFlags + 2 + 1;
  const std::size_t name = width > fixed + 12 ? width - fixed : 12;
  std::string out = "\x1b[1m" + Cell("Program", name, utf8) + " " +
                    Cell("Outcome", kOutcome, utf8) + Cell("Lines", kNumber, utf8, true) +
                    Cell("As is", kNumber, utf8, true) + " " + Cell("Flags", kFlags, utf8) +
                    "\x1b[0m\n";
  for (const Row& row : worst) {
    const bool bad = Badness(row) >= (int64_t{1} << 40) * 2;
    std::string flags;
    for (const TableLook& t : row.tables) flags += IsMissingTable(t) ? "T" : "";
    if (row.lf_ended) flags += "LF";
    if (!row.output_taken_by.empty()) flags += "O";
    if (!row.problem.empty()) flags += "!";
    const int64_t all = AllLines(row.lines);
    out += (bad ? "\x1b[31m" : "") + PathCell(row.path, name, utf8) + " " +
           Cell(OutcomeBrief(row), kOutcome, utf8) +
           Cell(std::to_string(all), kNumber, utf8, true) +
           Cell(std::to_string(row.lines[0]), kNumber, utf8, true) + " " +
           Cell(flags, kFlags, utf8) + (bad ? "\x1b[0m" : "") + "\n";
  }
  return out + PlainTotals(totals);
}

}  // namespace kestrel::survey
