// What the survey shows while it works and at its end. On a terminal: a
// progress bar that redraws itself in place, then the findings (blockers
// first), a table of the worst rows and the totals. Elsewhere: one plain
// line per row as it comes, in path order, then the findings and the
// totals, for a log reader; no escape sequence at all.
// Every name and message is drawn as code page 437 glyphs, so no byte of
// one reaches the terminal as a control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "survey/survey_findings.h"
#include "survey/survey_row.h"
#include "survey/survey_totals.h"

namespace kestrel::survey {

inline constexpr std::size_t kWorstShown = 20;

// "SUB/FOO.PRG: complete; 120 lines: * 10, SAY 30, ..., unchanged 60; tables CUST".
std::string PlainLine(const Row& row, bool utf8);
// "3 programs: 2 complete, 1 failed; ..." and the lines by kind.
std::string PlainTotals(const SurveyTotals& totals);

// The blockers, the lines that move where dBASE looks for files, the
// calls and the format files' programs, a few of each; "" when there is
// nothing to tell.
std::string FindingsText(const SurveyFindings& findings);
// `text`'s lines drawn as glyphs, each keeping its end.
std::string GlyphLines(std::string_view text, bool utf8);

// The progress bar, one line without its end: "[#####     ] 12/40 SUB/FOO.PRG".
std::string ProgressBar(int64_t done, int64_t total, const std::string& path, bool utf8,
                        std::size_t width);

// The rows kept for the terminal's table: the `kWorstShown` worst, in a
// bounded heap, whatever the number of rows.
class WorstRows {
 public:
  void Offer(const Row& row);
  // Worst first.
  std::vector<Row> Sorted() const;

 private:
  std::vector<Row> heap_;  // best of the kept on top
};

// The terminal's summary: the findings, a table of the worst rows, then
// the totals.
std::string SummaryTable(const std::vector<Row>& worst, const SurveyTotals& totals,
                         const SurveyFindings& findings, bool utf8, std::size_t width);

}  // namespace kestrel::survey
