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
//   FreeFormTranslator translator(work_areas, &sink);
//   for each program line n: translator.Line(n, text);   // lines go to sink
//   translator.Finish();
//
// Without a sink the lines wait for Take(). The common statements take the
// fast path (fast_path.h); the rest, and every statement the fast path
// gives back, are read whole by dbase/ and translated here. The lines of a
// statement are held until it ends; one longer than the reader holds is
// left for hand line by line as it comes, so that memory stays bounded
// whatever the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/statements.h"
#include "freeform/fast_path.h"
#include "freeform/out_line.h"
#include "freeform/statement_translator.h"
#include "platform/table/work_areas.h"

namespace kestrel::freeform {

class FreeFormTranslator {
 public:
  // kGeneralOnly reads every statement whole: what the fast path is held to.
  enum class Paths { kFast, kGeneralOnly };

  explicit FreeFormTranslator(WorkAreas& tables, OutLineSink* sink = nullptr,
                              Paths paths = Paths::kFast)
      : statements_(tables), sink_(sink != nullptr ? *sink : collected_), paths_(paths) {}

  // Program line `number` (cut at kMaxLine characters, as lines are read).
  void Line(int number, std::string_view text);
  // The end of the program: a statement still open ends here.
  void Finish();
  // Without a sink: the output lines ready, in program order; each is
  // handed out once.
  std::vector<OutLine> Take();
  const FreeFormCounts& counts() const { return counts_; }

 private:
  struct Held {
    int number;
    std::string text;
  };
  class Collected final : public OutLineSink {
   public:
    void Put(int number, std::string_view, std::string_view text,
             const std::string* for_hand) override {
      lines.push_back({number, std::string(text),
                       for_hand != nullptr ? std::optional<std::string>(*for_hand) : std::nullopt});
    }
    std::vector<OutLine> lines;
  };

  void GeneralLine(int number, std::string_view text);
  void Complete(const dbase::DbaseStatement& s);
  void PutCall(const StatementOutput& out);
  void PutByHand(const Held& line, const std::string& why);
  void PutEach(char* (*form)(char* out, std::string_view text, bool continuing));
  // Fitted within a line: what follows `code_end` (comments) gives way first.
  void Put(const Held& line, const std::string& text, const std::string* for_hand = nullptr,
           std::size_t code_end = 0);

  dbase::DbaseStatementReader reader_{dbase::DbaseStatementReader::Reading::kEvery};
  StatementTranslator statements_;
  FreeFormCounts counts_;
  FastPath fast_{statements_, counts_};
  std::vector<Held> held_;               // the lines of the open statement
  std::optional<std::string> too_long_;  // why the open statement goes for hand as it comes
  std::string line_;                     // the output line being built
  Collected collected_;
  OutLineSink& sink_;
  Paths paths_;
};

}  // namespace kestrel::freeform
