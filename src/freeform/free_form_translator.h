// The free-form translation: a program read as dBASE reads it (any
// indentation and case, keywords abbreviated, ";" continuation, comments,
// TEXT blocks), turned into Pascal for the toolkit one output line for each
// program line. A statement's call stands on its first line; the lines it
// was continued over come out empty (but for their own "&&" comments). A
// statement left for hand keeps its dBASE text in a "{ by hand: ... }"
// comment, or its call is followed by the clauses it cannot carry; either
// way the line says why. Nothing stops the translation: a table that
// cannot be read, a GET of nothing known, a statement dBASE would refuse
// are each left for hand, and the next line is read. No line is longer
// than a line may be, and a comment cut to fit still closes: a call that
// would not fit is left for hand.
//
//   FreeFormTranslator translator(work_areas);
//   for each program line n: translator.Line(n, text); write translator.Take();
//   translator.Finish(); write translator.Take();
//
// The lines of a statement are held until it ends; one longer than the
// reader holds is left for hand line by line as it comes, so that memory
// stays bounded whatever the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/statements.h"
#include "freeform/out_line.h"
#include "freeform/statement_translator.h"
#include "platform/table/work_areas.h"

namespace kestrel::freeform {

class FreeFormTranslator {
 public:
  explicit FreeFormTranslator(WorkAreas& tables) : statements_(tables) {}

  // Program line `number` (cut at kMaxLine characters, as lines are read).
  void Line(int number, std::string_view text);
  // The end of the program: a statement still open ends here.
  void Finish();
  // The output lines ready, in program order; each is handed out once.
  std::vector<OutLine> Take();
  const FreeFormCounts& counts() const { return counts_; }

 private:
  struct Held {
    int number;
    std::string text;
  };
  void Complete(const dbase::DbaseStatement& s);
  void PutCall(const StatementOutput& out);
  void PutByHand(const Held& line, const std::string& why);
  void PutEach(std::string (*form)(std::string_view text, bool continuing));
  void Put(int number, std::string text, std::optional<std::string> for_hand = std::nullopt);

  dbase::DbaseStatementReader reader_{dbase::DbaseStatementReader::Reading::kEvery};
  StatementTranslator statements_;
  std::vector<Held> held_;               // the lines of the open statement
  std::optional<std::string> too_long_;  // why the open statement goes for hand as it comes
  std::vector<OutLine> ready_;
  FreeFormCounts counts_;
};

}  // namespace kestrel::freeform
