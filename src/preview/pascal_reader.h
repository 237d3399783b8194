// Reads the screen calls of a Pascal source, kestrel's output or a
// hand-finished one alike: ClrScr, ReadGets, Box, AT and SayGet (names as
// pascal_text.h has them, in any case) wherever a statement may stand:
// after begin, then, else, do, repeat, a ";" or a label's ":", inside with,
// or first on its line (kestrel's output keeps dBASE lines between calls).
// A call may be split over lines; { }, (* *) and // comments are skipped
// across lines; strings take '' for a quote. A procedure or function
// heading is reported too, for it starts a screen of its own, and so is a
// dBASE PROCEDURE or FUNCTION line that kestrel copied through, in any
// abbreviation dBASE accepts (PROC, FUNC).
//
// Nothing is dropped silently: a call whose arguments cannot be read is
// reported as not understood, and a line whose string does not close (an
// apostrophe inside a text, as kestrel copies it from a SAY) as a line to
// finish; its call is still read, its text up to the line's last quote.
// A line as long as a line is kept (translate's kMaxLine: kestrel's output
// and the reading of any line are cut there) ends a call that is still open
// on it: the call is read up to the cut, never taken on into the next line.
//
// What is held is one statement at most (kMaxCall characters), whatever
// the file's length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_place.h"
#include "translate/pascal_text.h"

namespace kestrel::screens {

enum class CallKind { kClrScr, kReadGets, kBox, kAt, kSayGet };

struct PascalCall {
  CallKind kind = CallKind::kClrScr;
  std::vector<std::string> args;  // trimmed, comments left out
  bool unfinished = false;        // read from a line whose string does not close
  bool cut = false;               // its line was cut before the call closed
};

struct PascalEvent {
  // kBodyEnd: the "end" that closes the body a heading began (or a
  // forward declaration's directive); its text names the routine whose
  // lines follow, the enclosing one of a nested routine, or is empty: the
  // main body's.
  enum class Kind { kCall, kHeading, kBodyEnd, kNotUnderstood, kToFinish };
  Kind kind = Kind::kCall;
  int line = 0;      // where the call or heading starts
  PascalCall call;   // kCall; for kNotUnderstood its kind alone
  std::string text;  // the heading's name, or what the note says
};

class PascalReader {
 public:
  static constexpr std::size_t kMaxCall = 4096;

  std::vector<PascalEvent> Line(int number, std::string_view text);
  // A call still open at the end of the file.
  std::vector<PascalEvent> Finish();

 private:
  enum class State { kStatement, kAfterName, kInArgs, kAfterHeading };
  struct Token {
    enum class Type { kWord, kSymbol, kString, kOther } type;
    std::string_view text;
    bool spaced;  // blanks or a comment before it
  };
  void Feed(const Token& token, std::vector<PascalEvent>& out);
  void StartOfStatement(const Token& token, std::vector<PascalEvent>& out);
  void Block(std::string_view word, std::vector<PascalEvent>& out);
  void Heading(std::string name, std::vector<PascalEvent>& out);
  void RoutineEnd(std::vector<PascalEvent>& out);
  void EndCall(std::vector<PascalEvent>& out);
  void NotUnderstood(std::string why, std::vector<PascalEvent>& out);
  bool TakeUnfinished(std::string_view rest, std::vector<PascalEvent>& out);
  void EndCutCall(bool in_string, std::vector<PascalEvent>& out);

  State state_ = State::kStatement;
  // The open blocks (begin, case, record, try, asm), outermost first: a
  // body ends where the "begin" it opened with closes. Held to a depth.
  std::vector<char> blocks_;
  long blocks_beyond_ = 0;
  // The routines whose headings are read and whose bodies have not ended,
  // outermost first; held to a depth. A heading is Pascal's once a ";"
  // follows it on its line; a dBASE one copied through has no body, so
  // the next heading ends it instead of nesting in it.
  struct Routine {
    std::string name;
    bool pascal = false;
  };
  std::vector<Routine> routines_;
  long routines_beyond_ = 0;
  int heading_line_ = 0;
  char comment_end_ = 0;  // '}' or ')' (of "*)") while inside a comment
  bool statement_start_ = true;
  bool first_on_line_ = true;
  int line_ = 0;
  // The open call: its name's place in the table of calls.
  std::size_t name_ = 0;
  int call_line_ = 0;
  int depth_ = 0;
  PascalCall call_;
  std::string arg_;
};

// The call's argument named `arg` (pascal::kSayGetArgs.field ...); empty
// where it has fewer.
std::string_view CallArg(const PascalCall& call, pascal::ArgIndex arg);
// The place two of the call's arguments give, the column first; none where
// either is not a number.
std::optional<ScreenPlace> ReadPlace(const PascalCall& call, pascal::ArgIndex col,
                                     pascal::ArgIndex row);
// Where a Box (its top left), AT or SayGet call draws; none for another
// call or where it is not a number.
std::optional<ScreenPlace> CallPlace(const PascalCall& call);
// The frame style a Box call names, in any case; null for another name.
const pascal::FrameStyle* FrameStyleNamed(std::string_view name);

// An integer literal with an optional sign and blanks around it; values
// beyond a screen's reach are held at +-99999.
std::optional<int> ReadInteger(std::string_view text);
// Pascal string literals ('' inside for one quote), joined by + or not.
std::optional<std::string> ReadQuoted(std::string_view text);
// The text of a string that does not close as Pascal would: from its
// first quote to its last, doubled quotes read as one.
std::optional<std::string> ReadUnfinishedQuoted(std::string_view text);
// A SayGet's field name or type code without the prefix the translator
// puts before it.
std::string WithoutFieldPrefix(std::string_view text);
// Blanks and tabs off both ends.
std::string_view Trimmed(std::string_view text);

// The lines of a Pascal source by their shapes: the screen call each opens
// with, if any, or whether it is blank. A hand edit within a line keeps its
// shape; a line taken out or put in changes the sequence. Held as a digest.
class LineShapes {
 public:
  void Add(std::string_view line);
  uint64_t digest() const { return digest_; }

 private:
  uint64_t digest_ = 1469598103934665603ull;
};

}  // namespace kestrel::screens
