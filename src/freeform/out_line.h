// What the free-form translation hands back: one Pascal line for each
// program line, and the counts a run reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::freeform {

struct OutLine {
  int number = 0;    // the program line it stands for
  std::string text;  // at most kMaxLine characters
  // Why the line is left for a programmer to finish: a statement that did
  // not become its call, or a clause its call cannot carry.
  std::optional<std::string> for_hand;
};

// Where the translation hands each output line as soon as it is finished,
// in program order.
class OutLineSink {
 public:
  virtual ~OutLineSink() = default;
  // Output line `text` for program line `number`, whose text is `source`;
  // `for_hand` is why it is left for hand, null when it is not.
  virtual void Put(int number, std::string_view source, std::string_view text,
                   const std::string* for_hand) = 0;
};

// A call followed by clauses it cannot carry counts as translated, and its
// line as left for hand.
struct FreeFormCounts {
  long lines = 0;       // program lines read
  long translated = 0;  // statements that became their call
  long comments = 0;    // comment lines made Pascal comments
  long for_hand = 0;    // lines left for hand
  long other = 0;       // other statements, kept as they are
};

}  // namespace kestrel::freeform
