// One line of a program as dBASE splits it: its code, its comment, and
// whether it goes on on the next line. A line that begins with "*" or the
// word NOTE is a comment whole; elsewhere "&&" outside a string starts a
// comment that runs to the end of the line; code that ends in ";" is
// continued. A line that continues a statement is code whatever it begins
// with.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kestrel::dbase {

struct SourceLine {
  std::string_view code;     // trimmed, then without its comment and its ";"
  std::string_view comment;  // "*...", "NOTE..." or "&&...", trimmed; empty if none
  std::size_t indent = 0;    // the blanks that begin the line
  bool continued = false;
  bool open_string = false;  // a string of the code runs to the line's end unclosed
};

// The parts are views into `text`.
SourceLine SplitLine(std::string_view text, bool continuing);

// The first byte of a soft return, 0x8D and LF, which dBASE's editor writes
// where it wraps a line; dBASE reads it, and an LF alone, as a blank. In a
// file of LF-ended lines it ends a line, which the next one continues.
inline constexpr char kSoftReturn = '\x8D';
// Whether code holds a soft return or an LF alone, or ends in the first
// byte of a soft return.
bool HasSoftBreaks(std::string_view code);
// The code with those made blanks (not empty).
std::string Blanked(std::string_view code);
// Whether the code's line ends in a soft return: it goes on on the next.
inline bool EndsInSoftReturn(std::string_view code) {
  return !code.empty() && code.back() == kSoftReturn;
}

// Whether a line, trimmed, is a comment whole: "*..." or "NOTE ...". Most
// lines are told by their first byte, here, without a call; IsNoteLine
// tells the rest, a `lead` that begins with N.
bool IsNoteLine(std::string_view lead);
inline bool IsCommentLine(std::string_view lead) {
  if (lead.empty()) return false;
  return lead[0] == '*' || ((lead[0] == 'N' || lead[0] == 'n') && IsNoteLine(lead));
}

}  // namespace kestrel::dbase
