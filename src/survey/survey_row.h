// What the survey learns of one thing it found: for a program, its
// outcome as kestrel run on it alone would end, its lines by what became of
// them, the tables it looked for and its screens; for anything else, why it
// could not be surveyed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "freeform/out_line.h"
#include "preview/dbase_census.h"
#include "run/run_end.h"
#include "survey/line_tally.h"
#include "survey/program_rest.h"
#include "survey/program_walk.h"
#include "survey/statement_facts.h"

namespace kestrel::survey {

struct TableLook {
  std::string name;      // as the USE line gives it
  uint16_t failure = 0;  // 0: opened
  // What the survey learns of a name that failed: one only the run knows
  // ((BASE+"X"), &DBF1), a line the fixed columns take for USE that dBASE
  // does not (USEARQ(...)), the xBase kind its header names.
  bool at_run_time = false;
  bool not_use_line = false;
  std::string kind;
  bool read_only = false;  // failure 5 of a file, which kestrel opens for writing
};

struct Row {
  FoundKind kind = FoundKind::kProgram;
  std::string path;
  // kProgram.
  RunEnd end;
  int exit_code = 0;
  int64_t line_count = 0;
  std::string message;  // the report's message row
  std::array<int64_t, kLineKinds> lines{};
  std::vector<TableLook> tables;
  bool lf_ended = false;
  // The program whole, and the lines of it past the run's stop.
  ProgramSize size;
  int64_t unreached = 0;
  // Its statements as dBASE reads them, every line of it.
  StatementFacts facts;
  // The @ statements as dBASE places them, and what the translation made of
  // each, of the lines the run reached (facts.screens_not_reached: past it).
  std::optional<screens::ScreenCount> screens;
  std::string page;  // the screens page, relative to the index
  // A free-form survey: what the free-form translation made of the
  // statements (the outcome above is its run's), and how the run by the
  // fixed columns ends, whose lines `lines` counts.
  std::optional<freeform::FreeFormCounts> free_form;
  RunEnd fixed_end;
  int64_t fixed_line_count = 0;
  // A format file: the program that names it (SET FORMAT TO) and the table
  // it has open there; its screens are those of a run with that table open
  // where run alone it stops before any.
  std::string format_of;
  std::string format_table;
  bool screens_with_table = false;
  std::string output_taken_by;   // see Found
  uint16_t listing_failure = 0;  // see Found
  // A file the survey writes of the program (its translation, its page)
  // that failed to be written: the survey's own failure, which ends it,
  // never the program's. 0: none.
  uint16_t own_failure = 0;
  std::string own_failure_of;  // the path of that file

  // The first such failure is the one told.
  void OwnFailure(uint16_t err, std::string of) {
    if (own_failure != 0) return;
    own_failure = err;
    own_failure_of = std::move(of);
  }
  // Not a program: why it was not surveyed; a program: what went wrong
  // with what the survey writes of it.
  std::string problem;
};

// A table that was looked for and not there (failure 2 or 3), by a name
// that a USE line gives as it stands.
bool IsMissingTable(const TableLook& look);

// The tables as the row looked for them: "CUST, ORDERS (missing), OLD
// (failure 5)".
std::string TablesText(const Row& row);

// Whether the row is as the survey wants every row: a program that
// translates whole, not read LF-ended, leaves no statement the toolkit has
// a call for as written, and draws every screen statement where dBASE
// does, with no drawing that dBASE does not make.
bool RowIsClean(const Row& row);

// The lines left: passed unchanged, or past the run's stop.
int64_t LinesLeft(const Row& row);

// The statements left for hand: by the free-form translation when the row
// is one, else those the toolkit has a call for that stayed as written.
int64_t StatementsLeft(const Row& row);

// "87.5%": the program's lines some step of the translation rewrote, of
// all its lines.
std::string TranslatedShare(const Row& row);

// The screen statements that the translation does not draw as dBASE does,
// in place (drawn otherwise, without their fill, or not placed at all).
long OtherwiseDrawn(const screens::ScreenCount& count);

// "12 screen statements: 8 in place, 1 drawn otherwise, 2 elsewhere, 1 by
// hand", the counts that are 0 left out.
std::string ScreensText(const screens::ScreenCount& count);

// The outcome as kestrel's log console shows it: "complete", the run-time
// error line, or the report's error row and message.
std::string OutcomeText(const Row& row);

// A short form for tables: "complete", "error 2 line 12", "runtime 5 line 0".
std::string OutcomeBrief(const Row& row);

// A free-form row: "free form: 23 statements translated, 2 lines left for
// hand, 4 other statements; fixed columns: error 2 line 12".
std::string FreeFormText(const Row& row);

// Larger is worse: by the lines left, then failures, rows that are not
// programs, programs not clean.
int64_t Badness(const Row& row);

}  // namespace kestrel::survey
