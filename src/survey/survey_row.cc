/*
 * Turns a finished row into the texts and numbers a report shows: its tables, its screens, how it
 * ended, how much was translated and how bad it is. The functions only read the row and share a
 * few tests, so that IsMissingTable, StatementsLeft and LinesLeft mean the same wherever they are
 * used. Badness builds on RowIsClean and LinesLeft and gives a number to order rows by. A row that
 * is not a program gets its reason from Why instead of an ending.
 */
#include "survey/survey_row.h"

#include <algorithm>

#include "platform/failure_numbers.h"
#include "platform/files/host_names.h"
#include "run/console_text.h"
#include "run/failure_text.h"

namespace kestrel::survey {

// A table whose name only the run knows, or whose line is no USE, may fail with the same numbers,
// but that does not show a table to be missing.
bool IsMissingTable(const TableLook& look) {
  return (look.failure == kFileNotFound || look.failure == kPathNotFound) && !look.at_run_time &&
         !look.not_use_line;
}

std::string TablesText(const Row& row) {
  std::string out;
  for (const TableLook& t : row.tables) {
    if (!out.empty()) out += ", ";
    out += t.name;
    if (t.failure == 0) continue;
    // The first test that holds names the cause, in the same order as BlockerOf in
    // survey_blockers.cc; change both together, or a row and its blocker would give different
    // causes.
    if (t.not_use_line)
      out += " (not a USE line as dBASE reads it)";
    else if (t.at_run_time)
      out += " (a name known only at run time)";
    else if (IsMissingTable(t))
      out += " (missing)";
    else if (!t.kind.empty())
      out += " (a " + t.kind + " table)";
    else if (t.read_only)
      out += " (read-only: kestrel opens tables for writing)";
    else
      out += " (failure " + std::to_string(t.failure) + ")";
  }
  return out;
}

bool RowIsClean(const Row& row) {
  if (row.kind != FoundKind::kProgram || !row.problem.empty()) return false;
  if (row.end.kind != EndKind::kComplete || row.lf_ended) return false;
  if (!row.output_taken_by.empty()) return false;
  if (StatementsLeft(row) != 0) return false;
  // A row without a screen count is not clean, while a count of no statements passes, as 0 equals
  // 0.
  return row.screens && row.screens->same_place == row.screens->statements &&
         row.screens->unasked_calls == 0 && row.screens->clears_by_hand == 0;
}

long OtherwiseDrawn(const screens::ScreenCount& count) {
  return count.drawn_otherwise + count.fill_dropped + count.not_placed;
}

std::string ScreensText(const screens::ScreenCount& c) {
  std::string out = std::to_string(c.statements) +
                    (c.statements == 1 ? " screen statement: " : " screen statements: ") +
                    std::to_string(c.same_place) + " in place";
  const std::pair<long, const char*> parts[] = {
      {c.drawn_otherwise, "drawn otherwise"},
      {c.fill_dropped, "fill dropped"},
      {c.elsewhere, "elsewhere"},
      {c.by_hand, "by hand"},
      {c.not_placed, "not placed"},
      {c.unasked_calls, "calls dBASE does not make"},
      {c.clears_by_hand, "clears left by hand"},
  };
  // Parts of zero are left out: three statements, two in place and one by hand, give "3 screen
  // statements: 2 in place, 1 by hand".
  for (const auto& [n, what] : parts) {
    if (n != 0) out += ", " + std::to_string(n) + " " + what;
  }
  return out;
}

namespace {

std::string Why(const Row& row) {
  switch (row.kind) {
    case FoundKind::kUnreadableFolder:
      return "folder not readable: " + FailureWords(row.listing_failure);
    case FoundKind::kFolderLoop:
      return "link back to a folder above it, not entered again";
    case FoundKind::kLeavesFolder:
      return "link to a folder outside the surveyed one, not followed";
    case FoundKind::kFileLeavesFolder:
      return "link to a file outside the surveyed one, not read";
    case FoundKind::kUnfollowable:
      return "cannot be looked at (a broken link or a link loop)";
    case FoundKind::kNotWindowsName: {
      // For a path with no folder rfind gives npos, and npos + 1 is 0, so the whole path is the
      // name.
      const std::string name = row.path.substr(row.path.rfind('/') + 1);
      return std::string("a name ending in ") + (name.back() == '.' ? "a period" : "a blank") +
             ", which Windows cannot hold: it is read as " +
             NameTheSystemReads(name).value_or(name);
    }
    case FoundKind::kNotDosName:
      return "not a DOS name (a blank, a control character, \\ or :): kestrel cannot be given "
             "it";
    case FoundKind::kNotCodePageName:
      return "a name with characters outside code page 437 (each shown as ?), which kestrel "
             "cannot be given: not translated";
    case FoundKind::kNotCodePageFolder:
      return "a folder name with characters outside code page 437 (each shown as ?), which "
             "kestrel cannot be given: not entered";
    case FoundKind::kNotRegular:
      return "a pipe or a device, not a file: not read, as it may never end";
    case FoundKind::kSharedOutput:
      return "output name of " + row.output_taken_by + "; only the first is written";
    case FoundKind::kProgram:
      break;
  }
  return {};
}

}  // namespace

std::string OutcomeText(const Row& row) {
  if (row.kind != FoundKind::kProgram) return "not surveyed: " + Why(row);
  switch (row.end.kind) {
    case EndKind::kComplete:
    case EndKind::kUsage:
      return "complete";
    case EndKind::kRuntimeError: {
      // The line ends at its tail are dropped, so the outcome can stand within a line of text.
      std::string line = RuntimeErrorLine(row.end.number, row.end.site);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      return line;
    }
    case EndKind::kReport:
      return ErrorRow(row.end.number) + " " + row.message;
    case EndKind::kInterrupted:
      return StopMark(static_cast<uint16_t>(row.exit_code));
  }
  return {};
}

namespace {

// The ending and the line count come apart from the row because a row holds two such pairs: that
// of its run and, for FreeFormText, that of the fixed columns.
std::string EndBrief(const RunEnd& end, int64_t line_count) {
  switch (end.kind) {
    case EndKind::kComplete:
    case EndKind::kUsage:
      return "complete";
    case EndKind::kRuntimeError:
      return "runtime " + std::to_string(end.number) + " line " + std::to_string(line_count);
    case EndKind::kReport:
      return "error " + std::to_string(end.number) + " line " + std::to_string(line_count);
    case EndKind::kInterrupted:
      return "stopped";
  }
  return {};
}

}  // namespace

std::string OutcomeBrief(const Row& row) {
  if (row.kind != FoundKind::kProgram) return "not surveyed";
  return EndBrief(row.end, row.line_count);
}

std::string FreeFormText(const Row& row) {
  // The caller must know that row.free_form is set; it is read here without a test.
  const freeform::FreeFormCounts& c = *row.free_form;
  return "free form: " + std::to_string(c.translated) +
         (c.translated == 1 ? " statement" : " statements") + " translated, " +
         std::to_string(c.for_hand) + (c.for_hand == 1 ? " line" : " lines") + " left for hand, " +
         std::to_string(c.other) + (c.other == 1 ? " other statement" : " other statements") +
         "; fixed columns: " + EndBrief(row.fixed_end, row.fixed_line_count);
}

int64_t LinesLeft(const Row& row) { return row.lines[0] + row.unreached; }

int64_t StatementsLeft(const Row& row) {
  return row.free_form ? row.free_form->for_hand : row.facts.counts.left;
}

std::string TranslatedShare(const Row& row) {
  const int64_t all = std::max<int64_t>(row.size.lines, AllLines(row.lines) + row.unreached);
  const int64_t done = AllLines(row.lines) - row.lines[0];
  // Tenths of a percent, rounded by adding half of the base: 200 of 300 lines give (200000 + 150)
  // / 300 = 667, shown as 66.7%. No lines give 0.0%.
  const int64_t tenths = all <= 0 ? 0 : (1000 * done + all / 2) / all;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

int64_t Badness(const Row& row) {
  int64_t tier = 0;
  if (row.kind == FoundKind::kProgram && row.end.kind != EndKind::kComplete) {
    tier = 3;
  } else if (row.kind != FoundKind::kProgram) {
    tier = 2;
  } else if (!RowIsClean(row)) {
    tier = 1;
  }
  // The tier stays below 4, so lines left decide first and the tier only parts rows with equal
  // numbers: a stopped program with 5 lines left gives 23, a row with 6 at least 24.
  return LinesLeft(row) * 4 + tier;
}

}  // namespace kestrel::survey
