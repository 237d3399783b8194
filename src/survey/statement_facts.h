// What the survey reads from a program's statements as dBASE reads them,
// beside what the translation made of its lines: the statements that the
// toolkit has a call for and that were left as written, the other
// statements, the programs it calls (DO), the format files it names (SET
// FORMAT TO), the procedures it holds, the lines that move where dBASE
// looks for files (SET PATH, SET DEFAULT), and, of the lines past a stop,
// the screen statements never translated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/statements.h"

namespace kestrel::survey {

struct StatementCounts {
  int64_t with_call = 0;  // statements the toolkit has a call for
  int64_t left = 0;       // of those, left as written (or refused by dBASE)
  int64_t other = 0;      // statements with no call (SET TALK OFF, RETURN ...)
};

// A line that moves where dBASE looks for files.
struct PathLine {
  int64_t line = 0;
  std::string text;  // the statement as written
};

struct StatementFacts {
  StatementCounts counts;
  int64_t screens_not_reached = 0;      // @ statements on lines past the stop
  std::vector<std::string> calls;       // DO names, upper case, each once
  std::vector<std::string> formats;     // SET FORMAT TO names as FormatNamed gives them, each once
  std::vector<std::string> procedures;  // PROCEDURE and FUNCTION names, upper case
  std::vector<PathLine> path_lines;     // SET PATH and SET DEFAULT
};

// What the translation made of a line.
enum class LineFate {
  kAsWritten,  // passed as it was, or only its quotes changed
  kCommented,  // made a comment by the comment step
  kRewritten,  // rewritten by a statement's step (SELECT ... GET)
};

class StatementWatch {
 public:
  // A program line; `reached`: false for a line past the run's stop.
  void Line(int64_t number, std::string_view text, LineFate fate, bool reached);
  // After the last line.
  void Finish();
  const StatementFacts& facts() const { return facts_; }

 private:
  void Take(const dbase::DbaseStatement& s);

  dbase::DbaseStatementReader reader_{dbase::DbaseStatementReader::Reading::kEvery};
  StatementFacts facts_;
  // The lines of the statement still open, from `first_`: translated, and
  // reached.
  std::vector<unsigned char> open_;
  int64_t first_ = 1;
};

// Whether the toolkit has a call for statements of this kind.
bool HasCall(dbase::StatementKind kind);

// The words of a statement's code, cut at blanks, up to `most`.
std::vector<std::string_view> CodeWords(std::string_view code, std::size_t most);

// The name SET FORMAT TO gives in these words, upper case, its folder as
// written and without its extension; "" for another statement.
std::string FormatNamed(const std::vector<std::string_view>& words);

// Where a format file that a program of `folder` (relative to the surveyed
// folder, "/" between folders) names so (as FormatNamed gives it) lies:
// its path from the surveyed folder, upper case, without its extension.
// A name from a root or a drive, whose place is not known, gives "//" and
// its stem.
std::string FormatPlace(std::string_view folder, std::string_view named);

// A program's name as DO or SET FORMAT TO write it, or a path: upper case,
// without its folder and its extension.
std::string ProgramStem(std::string_view name);

}  // namespace kestrel::survey
