// How the translation treats a program's screen statements: each @
// statement, as dBASE places it (dbase_statements.h), against the calls the
// translator wrote for the statement's lines. No output form is made here;
// the preview lists the verdicts and a survey may only count them.
//
//   ScreenCensus census;
//   for each program line n:  census.Line(n, program_line, translated_line);
//   census.Finish();
//   const ScreenCount& count = census.count();
//
// Line and Finish also return each statement judged (the preview draws and
// lists them); a survey that only counts calls Count instead.
//
// The translated line is what ConvertLine gives for the program line (the
// line of kestrel's .PAS after its header block).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/statements.h"
#include "preview/pascal_reader.h"

namespace kestrel::screens {

enum class Placement {
  kSamePlace,       // a call of the statement's kind at its place, drawing the same
  kDrawnOtherwise,  // a call at its place that draws something else (a PICTURE
                    // kept in the text, a GET inside an AT, a frame of other glyphs)
  kFillDropped,     // a BOX with a fill, whose Box call draws no fill
  kElsewhere,       // a call of its kind at another place
  kByHand,          // no call: a line to finish by hand
  kNotPlaced,       // its position is no literal: where dBASE draws it is not known
};

struct Verdict {
  Placement placement = Placement::kByHand;
  std::string why;  // for all but kSamePlace: what the translation did
};

// The verdict on one @ statement, given the screen calls of its lines'
// translation in order.
Verdict JudgeTranslation(const dbase::DbaseStatement& statement,
                         const std::vector<PascalCall>& calls);

// The calls the translation wrote for a line that is not an @ statement and
// that draw or clear where the program does not: CLEAR GETS made ClrScr, a
// comment shaped like an @ line made an AT. Empty when the line asks for the
// call it got.
std::string UnaskedCall(const dbase::DbaseStatement* statement, const PascalCall& call);

struct ScreenCount {
  long statements = 0;  // @ statements found
  long same_place = 0;
  long drawn_otherwise = 0;
  long fill_dropped = 0;
  long elsewhere = 0;
  long by_hand = 0;
  long not_placed = 0;
  long unasked_calls = 0;   // calls of lines that are no @ statement, as UnaskedCall
  long clears_by_hand = 0;  // CLEAR, CLS, CLEAR SCREEN the translation does not clear
};

// A statement as the census judged it, or lines that are no statement but
// were given calls.
struct Judgement {
  int first_line = 0, last_line = 0;
  std::optional<dbase::DbaseStatement> statement;
  std::optional<Verdict> verdict;    // an @ statement's
  std::vector<std::string> unasked;  // the calls no statement asks for, as UnaskedCall
  bool clear_by_hand = false;        // a clear of the screen the translation leaves
};

class ScreenCensus {
 public:
  std::vector<Judgement> Line(int number, std::string_view program_line,
                              std::string_view translated_line);
  std::vector<Judgement> Finish();
  // Line, for a census that only counts: no judgement is made of a line.
  void Count(int number, std::string_view program_line, std::string_view translated_line);
  const ScreenCount& count() const { return count_; }

 private:
  void TakeCalls(std::vector<PascalEvent> events);
  std::vector<Judgement> Judge(int line, std::vector<dbase::DbaseStatement> statements);
  // The counts of statement `s` (none: lines given calls) against the
  // pending calls; the verdict, the unasked calls and the clear noted in
  // `j` where one is given.
  void Weigh(const dbase::DbaseStatement* s, Judgement* j);
  dbase::DbaseStatementReader reader_;
  PascalReader calls_;
  std::vector<PascalCall> pending_;  // the calls of the open statement's lines
  ScreenCount count_;
};

}  // namespace kestrel::screens
