/*
 * Builds each line from fixed word lists, with choices drawn from one 64-bit xorshift state. A
 * call first draws the kind and an indent, then whatever that kind needs, so the number of draws
 * varies from line to line. Adding a draw, or changing a threshold or the length of a list,
 * therefore alters the lines that follow, and with them the benchmark input.
 */
#include "program_lines.h"

namespace kestrel::bench {
namespace {

const char* const kWords[] = {
    "Customer", "number", "Name", "Street", "City", "Balance", "Enter", "the",    "new", "record",
    "Change",   "Print",  "list", "Quit",   "Date", "Invoice", "total", "Amount", "due", "Phone"};
const char* const kFields[] = {"CUSTNO", "CUSTNAME", "STREET", "CITY", "BALANCE", "choice"};
const char* const kStatements[] = {"SET TALK OFF",
                                   "DO CASE",
                                   "ENDCASE",
                                   "RETURN",
                                   "ENDDO",
                                   "ENDIF",
                                   "ELSE",
                                   "SKIP",
                                   "GO TOP",
                                   "DO WHILE .NOT. EOF()",
                                   "IF choice = \"0\"",
                                   "DO CUSTENT WITH \"NEW\""};
// Single, double and no frame: the three styles of column 20.
const char* const kFrames[] = {"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3 ",
                               "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA ", "         "};

template <std::size_t N>
constexpr std::size_t Count(const char* const (&)[N]) {
  return N;
}

}  // namespace

// Each of the three steps can be undone, so a nonzero state never becomes zero, where it would
// stay and make every draw 0. The result lies in 0..bound-1, and bound must not be 0.
uint32_t ProgramLines::Below(uint32_t bound) {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<uint32_t>(state_ % bound);
}

const char* ProgramLines::Pick(const char* const* list, std::size_t n) {
  return list[Below(static_cast<uint32_t>(n))];
}

std::string ProgramLines::Text(uint32_t words) {
  std::string t;
  for (uint32_t i = 0; i < words; ++i) {
    if (i != 0) t += ' ';
    t += Pick(kWords, Count(kWords));
  }
  return t;
}

// Appends two digits, zero-padded, so 7 gives "07"; a bound above 100 could push the first
// character past '9'.
void ProgramLines::Coord(std::string& s, uint32_t bound) {
  uint32_t v = Below(bound);
  s += static_cast<char>('0' + v / 10);
  s += static_cast<char>('0' + v % 10);
}

std::string ProgramLines::Next() {
  std::string s;
  const uint32_t kind = Below(100);
  // Drawn even for the kinds that ignore it: 0, 3 or 6 spaces.
  const std::string indent(3 * Below(3), ' ');
  if (kind < 15) {
    s = "* " + Text(3 + Below(6));
  } else if (kind < 50) {
    s = "@ ";
    Coord(s, 25);
    s += ',';
    Coord(s, 80);
    s += " SAY \"" + Text(2 + Below(5)) + "\"";
  } else if (kind < 58) {
    // The top left corner is at most 11,39 and the bottom right at least 20,70, so the corners
    // never cross.
    s = "@ ";
    Coord(s, 12);
    s += ',';
    Coord(s, 40);
    s += ",2";
    s += static_cast<char>('0' + Below(5));
    s += ",7";
    s += static_cast<char>('0' + Below(10));
    s += " BOX \"";
    s += Pick(kFrames, Count(kFrames));
    s += '"';
  } else if (kind < 61) {
    s = "CLEAR";
  } else if (kind < 64) {
    s = "READ";
  } else if (kind < 66) {
    s = "SELECT ";
    s += static_cast<char>('1' + Below(9));
  } else if (kind < 80) {
    s = indent + "STORE \"" + Text(1 + Below(2)) + "\" TO " + Pick(kFields, Count(kFields));
  } else if (kind < 88) {
    s = indent + "CASE " + Pick(kFields, Count(kFields)) + " = \"" +
        static_cast<char>('0' + Below(10)) + "\"";
  } else {
    s = indent + Pick(kStatements, Count(kStatements));
  }
  return s;
}

}  // namespace kestrel::bench
