// Reads the screen calls of Pascal lines: ClrScr, ReadGets, Box, AT and
// SayGet. The same reader serves both sides of a comparison, so that a
// program's screens and its Pascal's screens are read alike:
//  - kTranslatorOutput: a line as the translator wrote it, one call at its
//    start, names in their exact case. The last argument takes the rest of
//    the line up to its last ")", because a SAY expression is copied into
//    it as it stands and need not be balanced.
//  - kPascalSource: a hand-finished source: comments skipped across lines,
//    names in any case, any number of statements on a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::screens {

enum class CallKind { kClrScr, kReadGets, kBox, kAt, kSayGet };

struct PascalCall {
  CallKind kind;
  std::vector<std::string> args;  // trimmed; as many as the call takes, or fewer
};

enum class Reading { kTranslatorOutput, kPascalSource };

class PascalCallReader {
 public:
  explicit PascalCallReader(Reading reading) : reading_(reading) {}
  std::vector<PascalCall> Read(std::string_view line);

 private:
  std::string WithoutComments(std::string_view line);
  Reading reading_;
  char comment_end_ = 0;  // '}' or ')' (of "*)") while inside a comment
};

// An integer literal with an optional sign and blanks around it; values
// beyond a screen's reach are held at +-99999.
std::optional<int> ReadInteger(std::string_view text);
// A Pascal string literal standing alone ('' inside for one quote).
std::optional<std::string> ReadQuoted(std::string_view text);
// Blanks and tabs off both ends.
std::string_view Trimmed(std::string_view text);

}  // namespace kestrel::screens
