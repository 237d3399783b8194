#include "dbase/at_statement.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "dbase/constant_text.h"
#include "platform/ascii_case.h"

namespace kestrel::dbase {
namespace {

// The screen dBASE draws on: rows 0 to 24, columns 0 to 79.
constexpr int kLastRow = 24;
constexpr int kLastColumn = 79;

// The clause keywords of an @ statement, in the forms they are looked for.
constexpr std::string_view kClauseWords[] = {
    "SAY",  "GET",   "PICTURE",  "RANGE", "VALID",   "BOX",   "TO",    "DOUBLE", "CLEAR",
    "FILL", "COLOR", "FUNCTION", "WHEN",  "MESSAGE", "ERROR", "PANEL", "PROMPT", "MENU",
};
// The clause keywords by their first letter (at most three share one), so
// that a word is compared with those alone.
constexpr std::size_t kClauseLetterRoom = 4;
constexpr uint8_t kNoClause = 0xFF;
constexpr auto kClausesByLetter = [] {
  std::array<std::array<uint8_t, kClauseLetterRoom>, 256> by_letter{};
  for (auto& letter : by_letter) letter.fill(kNoClause);
  for (std::size_t k = 0; k < std::size(kClauseWords); ++k) {
    std::array<uint8_t, kClauseLetterRoom>& letter =
        by_letter[static_cast<unsigned char>(kClauseWords[k][0])];
    std::size_t n = 0;
    while (letter[n] != kNoClause) ++n;
    letter[n] = static_cast<uint8_t>(k);
  }
  return by_letter;
}();

// The forms an @ may take besides those read here (dBASE IV's).
constexpr std::string_view kOtherForms[] = {"FILL", "MENU", "PROMPT"};

struct RawClause {
  std::string_view keyword;  // in its full form
  std::size_t start;         // of its keyword, in the text after "@"
  std::size_t keyword_size;
  std::string_view argument;
};

Clause Written(std::string_view rest, const RawClause& c) {
  const std::size_t end =
      c.argument.empty()
          ? c.start + c.keyword_size
          : static_cast<std::size_t>(c.argument.data() - rest.data()) + c.argument.size();
  return {std::string(c.keyword), std::string(rest.substr(c.start, end - c.start))};
}

// The clauses of `rest` (the text after "@"), each with its argument up to
// the next; `positions_end` is where the first begins.
std::vector<RawClause> Clauses(std::string_view rest, std::size_t* positions_end) {
  std::vector<RawClause> clauses;
  *positions_end = rest.size();
  for (const Word& w : Scan(rest).words) {
    const auto keyword = AtClauseWord(rest.substr(w.at, w.size));
    if (!keyword) continue;
    if (clauses.empty()) {
      *positions_end = w.at;
    } else {
      RawClause& last = clauses.back();
      const std::size_t from = last.start + last.keyword_size;
      last.argument = rest.substr(from, w.at - from);
    }
    clauses.push_back({*keyword, w.at, w.size, rest.substr(w.at + w.size)});
  }
  for (RawClause& c : clauses) c.argument = Trim(c.argument);
  return clauses;
}

std::string OffScreen(const char* what, const std::optional<int>& v, int last) {
  if (!v || (*v >= 0 && *v <= last)) return {};
  return std::string(what) + " " + std::to_string(*v) + " is off the screen (0 to " +
         std::to_string(last) + ")";
}

// The first reason dBASE would not place the statement on its screen.
std::string OffScreen(const DbaseStatement& s) {
  for (std::string why :
       {OffScreen("row", s.row, kLastRow), OffScreen("column", s.col, kLastColumn),
        OffScreen("bottom row", s.bottom, kLastRow),
        OffScreen("right column", s.right, kLastColumn)}) {
    if (!why.empty()) return why;
  }
  return {};
}

// The bottom right corner that TO gives, from its argument.
void ReadCorner(std::string_view argument, DbaseStatement& s, const char* form) {
  const std::vector<std::string_view> to = SplitAtCommas(argument);
  s.has_corner = true;
  if (to.size() != 2 || to[0].empty() || to[1].empty()) {
    s.refusal = std::string(form) + " takes a bottom row and a right column";
    return;
  }
  s.written.bottom = std::string(to[0]);
  s.written.right = std::string(to[1]);
  s.bottom = LiteralArithmetic(to[0]);
  s.right = LiteralArithmetic(to[1]);
}

void ReadSayGet(std::string_view rest, const std::vector<RawClause>& clauses, DbaseStatement& s) {
  s.kind = clauses[0].keyword == "SAY" ? StatementKind::kSay : StatementKind::kGet;
  for (const RawClause& c : clauses) {
    if (c.keyword == "SAY" && !s.say && !s.get) {
      s.say = SayPart{std::string(c.argument),
                      LiteralText(c.argument),
                      std::nullopt,
                      {},
                      ConstantText(c.argument)};
      if (c.argument.empty()) s.refusal = "SAY without an expression";
    } else if (c.keyword == "GET" && !s.get) {
      s.get = GetPart{std::string(c.argument), std::nullopt, {}};
      if (c.argument.empty()) s.refusal = "GET without a variable";
    } else if (s.get) {
      if (c.keyword == "PICTURE" && !s.get->picture) s.get->picture = LiteralText(c.argument);
      s.get->clauses.push_back(Written(rest, c));
    } else {
      if (c.keyword == "PICTURE" && !s.say->picture) s.say->picture = LiteralText(c.argument);
      s.say->clauses.push_back(Written(rest, c));
    }
  }
}

// The clauses after the form's first that it does not take itself.
void KeepOtherClauses(std::string_view rest, const std::vector<RawClause>& clauses,
                      std::initializer_list<std::string_view> own, DbaseStatement& s) {
  for (std::size_t i = 1; i < clauses.size(); ++i) {
    bool taken = false;
    for (std::string_view k : own) taken |= clauses[i].keyword == k;
    if (!taken) s.other_clauses.push_back(Written(rest, clauses[i]));
  }
}

void ReadForm(std::string_view rest, const std::vector<RawClause>& clauses, DbaseStatement& s) {
  if (clauses.empty()) {
    s.kind = StatementKind::kClearRow;
    return;
  }
  const std::string_view first = clauses[0].keyword;
  if (first == "SAY" || first == "GET") {
    ReadSayGet(rest, clauses, s);
  } else if (first == "TO") {
    s.kind = StatementKind::kFrame;
    ReadCorner(clauses[0].argument, s, "TO");
    for (const RawClause& c : clauses) s.double_line |= c.keyword == "DOUBLE";
    KeepOtherClauses(rest, clauses, {"DOUBLE"}, s);
  } else if (first == "CLEAR") {
    s.kind = StatementKind::kClearArea;
    const bool to = clauses.size() > 1 && clauses[1].keyword == "TO";
    if (to) ReadCorner(clauses[1].argument, s, "CLEAR TO");
    for (std::size_t i = to ? 2 : 1; i < clauses.size(); ++i)
      s.other_clauses.push_back(Written(rest, clauses[i]));
  } else {
    bool known = false;
    for (std::string_view k : kOtherForms) known |= first == k;
    if (!known) s.refusal = "no form of @ begins with " + std::string(first);
    KeepOtherClauses(rest, clauses, {}, s);
  }
}

}  // namespace

std::optional<std::string_view> AtClauseWord(std::string_view word) {
  // Most words of a statement are no keyword: their first letter or their
  // length tells so before any keyword is compared.
  if (word.size() < 2 || word.size() > 8) return std::nullopt;
  const std::array<uint8_t, kClauseLetterRoom>& candidates =
      kClausesByLetter[static_cast<unsigned char>(AsciiUpper(word[0]))];
  for (uint8_t k : candidates) {
    if (k == kNoClause) break;
    if (IsKeyword(word, kClauseWords[k])) return kClauseWords[k];
  }
  return std::nullopt;
}

void ReadAt(std::string_view code, DbaseStatement& s) {
  const std::string_view rest = code.substr(1);  // after "@"
  std::size_t positions_end = 0;
  const std::vector<RawClause> clauses = Clauses(rest, &positions_end);
  const std::vector<std::string_view> positions = SplitAtCommas(rest.substr(0, positions_end));
  if (positions.size() != 2 && positions.size() != 4) {
    s.refusal = "@ takes a row and a column (four coordinates for BOX)";
    return;  // kOtherAt
  }
  s.written.row = std::string(positions[0]);
  s.written.col = std::string(positions[1]);
  s.row = LiteralArithmetic(positions[0]);
  s.col = LiteralArithmetic(positions[1]);
  for (std::string_view p : positions) {
    if (p.empty()) s.refusal = "a coordinate of the @ is missing";
  }
  const bool box = !clauses.empty() && clauses[0].keyword == "BOX";
  if (positions.size() == 4) {
    s.has_corner = true;
    s.written.bottom = std::string(positions[2]);
    s.written.right = std::string(positions[3]);
    s.bottom = LiteralArithmetic(positions[2]);
    s.right = LiteralArithmetic(positions[3]);
    if (box) {
      s.kind = StatementKind::kBox;
      const auto frame = LiteralText(clauses[0].argument);
      s.frame_literal = frame.has_value();
      s.frame = frame.value_or("");
      if (clauses[0].argument.empty()) s.refusal = "BOX without a frame string";
    } else {
      s.refusal = "four coordinates are for BOX";
    }
    KeepOtherClauses(rest, clauses, {}, s);
  } else if (box) {
    s.refusal = "BOX takes four coordinates";
  } else {
    ReadForm(rest, clauses, s);
  }
  if (s.refusal.empty()) s.refusal = OffScreen(s);
}

}  // namespace kestrel::dbase
