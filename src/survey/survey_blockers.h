// What keeps the programs of a survey from translating, grouped by cause
// and by table, each with the number of programs it blocks: the failures
// a team has to clear first, the worst at the top. Beside them, the lines
// that move where dBASE looks for files (SET PATH, SET DEFAULT), which a
// run in the program's own folder does not follow.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "survey/survey_row.h"

namespace kestrel::survey {

enum class BlockerCause {
  kMissingTable,        // a table not found (2, 3)
  kRunTimeName,         // a table named by an expression or a macro only the run knows
  kNotUseLine,          // a line read as USE by the fixed columns that dBASE does not
  kTableKind,           // a table of another xBase kind (FoxPro ...)
  kReadOnlyTable,       // a table kestrel cannot open for writing (5)
  kGetWithoutTable,     // a GET of a memory variable with no table open (215)
  kFormatNeedsProgram,  // a format file run alone, whose table its program opens (215)
  kFailure,             // any other failure, by its number
};

struct Blocker {
  BlockerCause cause = BlockerCause::kFailure;
  std::string table;     // the table as written; the kind for kTableKind
  uint16_t failure = 0;  // the failure number
  int64_t programs = 0;
  std::string first;  // the first program it blocks, in path order
  // kMissingTable: tables of that name that sit elsewhere under the folder.
  std::vector<std::string> elsewhere;
};

struct FlaggedLine {
  std::string program;
  PathLine line;
};

// "missing table", "name known only at run time", ...
std::string_view CauseName(BlockerCause cause);

// "missing table ORDERS: 3 programs (first MISSING.PRG); a table of that
// name: OLD/ORDERS.DBF"
std::string BlockerText(const Blocker& b);

class BlockerTally {
 public:
  void Add(const Row& row);
  // Once every row is in: the worst first, each missing table with the
  // tables of its name among `tables` (paths under the folder).
  void Finish(const std::vector<std::string>& tables);
  const std::vector<Blocker>& blockers() const { return sorted_; }
  const std::vector<FlaggedLine>& path_lines() const { return path_lines_; }

 private:
  using Key = std::tuple<int, std::string, uint16_t>;
  std::map<Key, Blocker> by_key_;
  std::vector<Blocker> sorted_;
  std::vector<FlaggedLine> path_lines_;
};

}  // namespace kestrel::survey
