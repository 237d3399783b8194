// One line of a program as dBASE splits it: its code, its comment, and
// whether it goes on on the next line. A line that begins with "*" or the
// word NOTE is a comment whole; elsewhere "&&" outside a string starts a
// comment that runs to the end of the line; code that ends in ";" is
// continued. A line that continues a statement is code whatever it begins
// with.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace kestrel::dbase {

struct SourceLine {
  std::string_view code;     // trimmed, then without its comment and its ";"
  std::string_view comment;  // "*...", "NOTE..." or "&&...", trimmed; empty if none
  bool continued = false;
};

// The parts are views into `text`.
SourceLine SplitLine(std::string_view text, bool continuing);

// Whether code holds a soft return (0x8D and LF, where dBASE's editor
// wrapped the line) or an LF alone, which dBASE reads as blanks.
bool HasSoftBreaks(std::string_view code);
// The code with those made blanks.
std::string Blanked(std::string_view code);

// Whether a line, trimmed, is a comment whole: "*..." or "NOTE ...".
bool IsCommentLine(std::string_view lead);

}  // namespace kestrel::dbase
