/*
 * Builds the survey's console text as strings and leaves the writing to the caller. PlainLine and
 * PlainTotals serve plain output, while SummaryTable puts findings, worst rows and totals together
 * for a terminal. Text from files goes through StandInText, except that FindingsText returns it
 * raw and relies on GlyphLines to draw it afterwards. WorstRows alone keeps state between calls:
 * rows are offered as they come, and Sorted gives those kept.
 */
#include "kestrel_survey/console_report.h"

#include <algorithm>

#include "platform/codepage/cp437.h"

namespace kestrel::survey {
namespace {

// Worse rows first; rows alike by path.
bool Worse(const Row& a, const Row& b) {
  // A strict order, as the heap and the sort require: a row is never worse than itself. The path
  // breaks ties, so that rows with different paths come out the same whatever order they arrived
  // in.
  const int64_t x = Badness(a), y = Badness(b);
  return x != y ? x > y : a.path < b.path;
}

// Kinds without lines are left out; with no lines at all the text is just "0 lines", as the colon
// comes only with the first kind.
std::string LinesText(const std::array<int64_t, kLineKinds>& lines) {
  const int64_t all = AllLines(lines);
  std::string out = std::to_string(all) + (all == 1 ? " line" : " lines");
  const char* sep = ": ";
  // Index 0 is the unchanged kind. With five kinds k runs 1, 2, 3, 4, 5 and the remainder gives 1,
  // 2, 3, 4, 0.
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
  // Cutting and padding count bytes before StandInText, because a glyph may take several bytes in
  // UTF-8. "HANDMADE.PRG" in 8 becomes "HANDMAD~". The width must be at least 1, or width - 1
  // would wrap around.
  std::string cut = text.size() > width ? text.substr(0, width - 1) + "~" : text;
  std::string pad(width - cut.size(), ' ');
  return right ? pad + StandInText(cut, utf8) : StandInText(cut, utf8) + pad;
}

// "N lines, B bytes, U not reached, P translated" of the program whole.
std::string WholeText(const ProgramSize& size, int64_t unreached) {
  std::string out = "whole: " + std::to_string(size.lines) +
                    (size.lines == 1 ? " line, " : " lines, ") + std::to_string(size.bytes) +
                    (size.bytes == 1 ? " byte" : " bytes");
  // The translated share is not added here; PlainLine appends it itself.
  if (unreached != 0) out += ", " + std::to_string(unreached) + " not reached";
  return out;
}

// The plural follows with_call, not left: 1 of 5 reads "1 of 5 statements".
std::string StatementsText(const StatementCounts& c) {
  return std::to_string(c.left) + " of " + std::to_string(c.with_call) +
         (c.with_call == 1 ? " statement" : " statements") + " with a call left as written, " +
         std::to_string(c.other) + (c.other == 1 ? " other statement" : " other statements");
}

// The most entries shown of one finding; the rest are given as a number. Listed and both
// line-by-line blocks of FindingsText use it.
constexpr std::size_t kListed = 10;

// "A, B, C and 4 more"
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kListed; ++i) {
    out += (i == 0 ? "" : ", ") + names[i];
  }
  // Fourteen names give ten and " and 4 more"; exactly ten give no ending.
  if (names.size() > kListed) out += " and " + std::to_string(names.size() - kListed) + " more";
  return out;
}

// A path cut keeps its end, where the names differ (HOT11, HOT15), behind
// a mark that no 8.3 name holds.
std::string PathCell(const std::string& path, std::size_t width, bool utf8) {
  // The mark takes one column, so the last width - 1 bytes are kept: "SUB/HOT11.PRG" in 12 shows
  // the mark and "B/HOT11.PRG". The UTF-8 mark is three bytes long but still one glyph, which is
  // why it is added after the cut.
  if (path.size() <= width) return Cell(path, width, utf8);
  return (utf8 ? "\xe2\x80\xa6" : "<") + StandInText(path.substr(path.size() - (width - 1)), utf8);
}

}  // namespace

// Splits at each newline so that StandInText never gets one to draw. What follows the last newline
// gets no line end added.
std::string GlyphLines(std::string_view text, bool utf8) {
  std::string out;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
       text.remove_prefix(end + 1)) {
    out += StandInText(text.substr(0, end), utf8) + "\n";
  }
  return out + StandInText(text, utf8);
}

// The text holds raw bytes from the surveyed files, so it has to pass through GlyphLines before it
// goes to a terminal.
std::string FindingsText(const SurveyFindings& f) {
  std::string out;
  if (!f.blockers.empty()) {
    out += "Blockers, by the programs each stops:\n";
    for (std::size_t i = 0; i < f.blockers.size() && i < kListed; ++i) {
      out += "  " + BlockerText(f.blockers[i]) + "\n";
    }
    if (f.blockers.size() > kListed)
      out += "  and " + std::to_string(f.blockers.size() - kListed) + " more\n";
  }
  if (!f.path_lines.empty()) {
    out +=
        "Lines that move where dBASE looks for files (a run in the program's folder "
        "does not follow them):\n";
    for (std::size_t i = 0; i < f.path_lines.size() && i < kListed; ++i) {
      const FlaggedLine& l = f.path_lines[i];
      out += "  " + l.program + " line " + std::to_string(l.line.line) + ": " + l.line.text + "\n";
    }
    if (f.path_lines.size() > kListed)
      out += "  and " + std::to_string(f.path_lines.size() - kListed) + " more\n";
  }
  const CallRelations& c = f.calls;
  if (!c.entry_points.empty()) out += "Entry points: " + Listed(c.entry_points) + "\n";
  if (!c.never_called.empty()) out += "Never called: " + Listed(c.never_called) + "\n";
  if (!c.outside.empty()) {
    // Each call is made into a finished text first, since Listed takes plain strings and does the
    // cutting.
    std::vector<std::string> calls;
    for (const OutsideCall& o : c.outside) {
      calls.push_back(o.name + " (" + std::to_string(o.callers) +
                      (o.callers == 1 ? " caller" : " callers") + ", first " + o.first + ")");
    }
    out += "Calls to programs not in the folder: " + Listed(calls) + "\n";
  }
  if (!c.formats.empty()) {
    std::vector<std::string> formats;
    for (const FormatOwner& o : c.formats) {
      formats.push_back(o.format + " named by " + (o.program.empty() ? "no program" : o.program));
    }
    out += "Format files: " + Listed(formats) + "\n";
  }
  return out;
}

// Details are joined by "; " and left out when there is nothing to say. Rows that are not programs
// get only the outcome and the problem. The line is drawn as a whole at the end, so parts added
// here need no StandInText of their own.
std::string PlainLine(const Row& row, bool utf8) {
  std::string line = row.path + ": " + OutcomeText(row);
  if (row.kind == FoundKind::kProgram) {
    if (row.end.kind != EndKind::kComplete)
      line += " (line " + std::to_string(row.line_count) + ")";
    if (row.free_form) line += "; " + FreeFormText(row);
    line += "; " + LinesText(row.lines);
    line += "; " + WholeText(row.size, row.unreached) + ", " + TranslatedShare(row) + " translated";
    // A free-form row has had its FreeFormText above in place of these counts.
    if (!row.free_form) line += "; " + StatementsText(row.facts.counts);
    if (!row.tables.empty()) line += "; tables " + TablesText(row);
    for (const PathLine& p : row.facts.path_lines) {
      line += "; line " + std::to_string(p.line) + " " + p.text;
    }
    if (row.lf_ended) line += "; LF line ends (read as LF-ended)";
    if (!row.output_taken_by.empty()) line += "; output name taken by " + row.output_taken_by;
    if (!row.format_of.empty()) {
      line += "; format file of " + row.format_of;
      if (row.screens_with_table)
        line += " (screens counted with its table " + row.format_table + ")";
    }
    if (row.screens && row.screens->statements > 0) line += "; " + ScreensText(*row.screens);
    if (row.facts.screens_not_reached != 0) {
      const int64_t n = row.facts.screens_not_reached;
      line += "; " + std::to_string(n) + (n == 1 ? " screen statement" : " screen statements") +
              " past the stop, not translated";
    }
  }
  if (!row.problem.empty()) line += "; " + row.problem;
  return StandInText(line, utf8) + "\n";
}

namespace {

// The words bring their own blanks and punctuation: 1 with " program: " gives "1 program: ". Zero
// takes the plural.
std::string Counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

// Only numbers and fixed words: nothing to draw as glyphs.
std::string PlainTotals(const SurveyTotals& t) {
  // Complete, failed and clean are given even at 0; the counts after them appear only when they
  // are not.
  std::string out = Counted(t.programs, " program: ", " programs: ") + std::to_string(t.complete) +
                    " complete, " + std::to_string(t.failed) + " failed, " +
                    std::to_string(t.clean) + " clean";
  if (t.not_surveyed) out += "; " + std::to_string(t.not_surveyed) + " not surveyed";
  if (t.missing_tables)
    out += "; " + Counted(t.missing_tables, " table missing", " tables missing");
  if (t.left_for_hand)
    out += "; " + Counted(t.left_for_hand, " line left for hand", " lines left for hand");
  if (t.statements_left) {
    out += "; " + Counted(t.statements_left, " statement with a call left",
                          " statements with a call left");
  }
  if (t.lf_ended) out += "; " + std::to_string(t.lf_ended) + " LF-ended";
  out += "\n" + LinesText(t.lines) + "\n" + WholeText(t.size, t.unreached) + "\n";
  if (t.screens.statements > 0) out += ScreensText(t.screens) + "\n";
  if (t.screens_not_reached != 0) {
    out += std::to_string(t.screens_not_reached) +
           (t.screens_not_reached == 1 ? " screen statement" : " screen statements") +
           " past a stop, not translated\n";
  }
  return out;
}

std::string ProgressBar(int64_t done, int64_t total, const std::string& path, bool utf8,
                        std::size_t width) {
  constexpr std::size_t kBar = 30;
  // More done than the total fills the bar and no further, though the figures stay true: 45 of 40
  // draws 30 marks and "45/40".
  const int64_t shown = std::min(done, total);
  // A total of zero gives an empty bar instead of a division by zero. 12 of 40 fills 30 * 12 / 40
  // = 9 places; rounding down keeps the bar from looking full before the total is reached.
  const std::size_t filled =
      total <= 0 || shown <= 0
          ? 0
          : static_cast<std::size_t>(static_cast<int64_t>(kBar) * shown / total);
  std::string bar = "[" + std::string(filled, '#') + std::string(kBar - filled, ' ') + "] " +
                    std::to_string(done) + "/" + std::to_string(total) + " ";
  // One column stays free at the end. With 80 columns and "12/40" the bar takes 39, leaving 40 for
  // the path, which loses its beginning if longer.
  const std::size_t room = width > bar.size() ? width - bar.size() - 1 : 0;
  const std::string name = path.size() > room ? path.substr(path.size() - room) : path;
  return bar + StandInText(name, utf8);
}

void WorstRows::Offer(const Row& row) {
  // The heap's top is the best of those kept: the one to give up first.
  heap_.push_back(row);
  // Worse serves as the heap's "less than", which puts the row that sorts last on top. The push,
  // the pop and the sort must all use this same order.
  std::push_heap(heap_.begin(), heap_.end(), Worse);
  if (heap_.size() > kWorstShown) {
    // pop_heap only moves the top to the back; pop_back then drops it. The heap thus holds at most
    // one row over kWorstShown, and only within this call.
    std::pop_heap(heap_.begin(), heap_.end(), Worse);
    heap_.pop_back();
  }
}

std::vector<Row> WorstRows::Sorted() const {
  // Sorts a copy, so the heap stays valid for further offers.
  std::vector<Row> rows = heap_;
  std::sort(rows.begin(), rows.end(), Worse);
  return rows;
}

std::string SummaryTable(const std::vector<Row>& worst, const SurveyTotals& totals,
                         const SurveyFindings& findings, bool utf8, std::size_t width) {
  // The fixed columns come to 18 + 14 + 8 + 2 + 1 = 43, so 80 columns leave 37 for the name. From
  // 55 columns down the name stays at 12.
  constexpr std::size_t kOutcome = 18, kNumber = 7, kFlags = 8;
  // The columns after the name and the blanks between; the last column of
  // the terminal is left free, where a glyph would wrap the line.
  const std::size_t fixed = kOutcome + 2 * kNumber + kFlags + 2 + 1;
  // The lines left: unchanged, or past the stop.
  const std::size_t name = width > fixed + 12 ? width - fixed : 12;
  // The bold sequences are joined on outside GlyphLines and Cell, which would draw their escape
  // byte as a glyph.
  std::string out = GlyphLines(FindingsText(findings), utf8) + "\x1b[1m" +
                    Cell("Program", name, utf8) + " " + Cell("Outcome", kOutcome, utf8) +
                    Cell("Lines", kNumber, utf8, true) + Cell("Left", kNumber, utf8, true) + " " +
                    Cell("Flags", kFlags, utf8) + "\x1b[0m\n";
  for (const Row& row : worst) {
    // Red is for rows that are no program or did not end complete; a complete program with lines
    // left is not red.
    const bool bad = row.kind != FoundKind::kProgram || row.end.kind != EndKind::kComplete;
    // T and R are added once per table, the others once per row: two missing tables and LF line
    // ends give "TTLF". Cell cuts what goes past eight.
    std::string flags;
    for (const TableLook& t : row.tables) flags += IsMissingTable(t) ? "T" : "";
    if (row.lf_ended) flags += "LF";
    if (!row.output_taken_by.empty()) flags += "O";
    if (!row.problem.empty()) flags += "!";
    // The larger count is taken, so that the column is never below the sum of the lines by kind.
    const int64_t all = std::max(row.size.lines, AllLines(row.lines));
    for (const TableLook& t : row.tables) flags += t.at_run_time || t.not_use_line ? "R" : "";
    if (!row.facts.path_lines.empty()) flags += "P";
    out += (bad ? "\x1b[31m" : "") + PathCell(row.path, name, utf8) + " " +
           Cell(OutcomeBrief(row), kOutcome, utf8) +
           Cell(std::to_string(all), kNumber, utf8, true) +
           Cell(std::to_string(LinesLeft(row)), kNumber, utf8, true) + " " +
           Cell(flags, kFlags, utf8) + (bad ? "\x1b[0m" : "") + "\n";
  }
  return out + PlainTotals(totals);
}

}  // namespace kestrel::survey
