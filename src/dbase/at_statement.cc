#include "dbase/at_statement.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "dbase/constant_text.h"
#include "dbase/picture.h"
#include "platform/ascii_case.h"

namespace kestrel::dbase {
namespace {

// The screen dBASE draws on: rows 0 to 24, columns 0 to 79.
constexpr int kLastRow = 24;
constexpr int kLastColumn = 79;

// The clause keywords of an @ statement, in the forms they are looked for.
constexpr std::string_view kClauseWords[] = {
    "SAY",    "GET",   "PICTURE", "RANGE", "VALID",    "BOX",  "TO",
    "DOUBLE", "CLEAR", "FILL",    "COLOR", "FUNCTION", "WHEN", "MESSAGE",
    "ERROR",  "PANEL", "PROMPT",  "MENU",  "SIZE",     "FONT", "STYLE",
};
// Those of later dialects (dBASE IV, FoxPro, Clipper 5), which dBASE III
// does not know.
constexpr std::string_view kLaterClauses[] = {"COLOR", "WHEN", "MESSAGE", "ERROR",
                                              "SIZE",  "FONT", "STYLE"};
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
constexpr std::string_view kOtherForms[] = {"FILL", "MENU"};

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

// Whether a coordinate holds two values with nothing between them ("10
// 'text'" where the SAY is left out, "nRow nCol"): dBASE reads no
// expression there. A name followed by brackets is a call or an element;
// a macro is the run's to know.
bool TwoValuesSideBySide(std::string_view p) {
  bool after_value = false, after_name = false;
  for (std::size_t i = 0; i < p.size();) {
    const char c = p[i];
    const bool value_starts = StringClose(c) != 0 || Is(c, kNameStartByte) || IsDigit(c) ||
                              (c == '.' && i + 1 < p.size() && IsDigit(p[i + 1]));
    if (c == '&') return false;
    if (IsBlank(c)) {
      ++i;
    } else if (c == '(' || (c == '[' && after_name && !IsBlank(p[i - 1]))) {
      if (after_value && !after_name) return true;
      // To the bracket that closes it, strings skipped.
      const char close = c == '(' ? ')' : ']';
      int depth = 0;
      while (i < p.size()) {
        if (p[i] != c && p[i] != close && StringClose(p[i]) != 0) {
          i = SkipString(p, i);
          continue;
        }
        depth += p[i] == c ? 1 : p[i] == close ? -1 : 0;
        ++i;
        if (depth == 0) break;
      }
      after_value = true;
      after_name = false;
    } else if (c == '.' && i + 1 < p.size() && Is(p[i + 1], kNameStartByte)) {
      // .T. and .F. are values; .AND., .OR., .NOT. operators.
      std::size_t end = i + 1;
      while (end < p.size() && Is(p[end], kNameByte)) ++end;
      const std::string word = AsciiUpper(p.substr(i + 1, end - i - 1));
      const bool logical = word == "T" || word == "F" || word == "Y" || word == "N";
      if (logical && after_value) return true;
      after_value = logical;
      after_name = false;
      i = end < p.size() && p[end] == '.' ? end + 1 : end;
    } else if (value_starts) {
      if (after_value) return true;
      const std::size_t start = i;
      if (StringClose(c) != 0) {
        i = SkipString(p, i);
      } else {
        while (i < p.size() && (Is(p[i], kNameByte) || p[i] == '.')) ++i;
      }
      after_value = true;
      after_name = Is(p[start], kNameStartByte);
    } else {
      after_value = after_name = false;  // an operator
      ++i;
    }
  }
  return false;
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

// A SAY's or GET's PICTURE and FUNCTION, the first of each.
template <typename SayOrGet>
void TakePicture(const RawClause& c, SayOrGet& part) {
  if (c.keyword == "PICTURE" && !part.picture) part.picture = LiteralText(c.argument);
  if (c.keyword == "FUNCTION" && !part.function) part.function = LiteralText(c.argument);
}

// The functions of a FUNCTION clause and of a PICTURE together, and the
// PICTURE's template (a view into `part`).
struct Shape {
  std::string functions;
  std::string_view template_text;
};
template <typename SayOrGet>
Shape ShapeOf(const SayOrGet& part) {
  const PictureParts picture = part.picture ? SplitPicture(*part.picture) : PictureParts{};
  std::string_view function = part.function ? std::string_view(*part.function) : "";
  if (!function.empty() && function[0] == '@') function.remove_prefix(1);
  return {std::string(function) + std::string(picture.functions), picture.template_text};
}

void ReadSayGet(std::string_view rest, const std::vector<RawClause>& clauses, DbaseStatement& s) {
  s.kind = clauses[0].keyword == "SAY" ? StatementKind::kSay : StatementKind::kGet;
  for (const RawClause& c : clauses) {
    if (c.keyword == "SAY" && !s.say && !s.get) {
      s.say = SayPart{std::string(c.argument), LiteralText(c.argument), {}, {}, {}, {}, {},
                      ConstantText(c.argument)};
      if (c.argument.empty()) s.refusal = "SAY without an expression";
    } else if (c.keyword == "GET" && !s.get) {
      s.get = GetPart{std::string(c.argument), {}, {}, {}, false, {}};
      if (c.argument.empty()) s.refusal = "GET without a variable";
    } else if (s.get) {
      TakePicture(c, *s.get);
      s.get->clauses.push_back(Written(rest, c));
    } else {
      TakePicture(c, *s.say);
      s.say->clauses.push_back(Written(rest, c));
    }
  }
  if (s.say) {
    const Shape shape = ShapeOf(*s.say);
    s.say->width = PictureWidth(shape.functions, shape.template_text);
    // A constant (a literal, CHR(n), SPACE(n) ...) as PICTURE and FUNCTION show it.
    if (s.say->constant)
      s.say->shown = ApplyPicture(*s.say->constant, shape.functions, shape.template_text);
  }
  if (s.get) {
    const Shape shape = ShapeOf(*s.get);
    s.get->width = PictureWidth(shape.functions, shape.template_text);
    s.get->scrolls = ScrollWidth(shape.functions).has_value();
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
  } else if (first == "PROMPT") {
    s.kind = StatementKind::kPrompt;
    const std::string_view text = clauses[0].argument;
    s.say = SayPart{std::string(text), LiteralText(text), {}, {}, {}, {}, {}, {}};
    s.say->constant = s.say->text;
    s.say->shown = s.say->text;
    if (text.empty()) s.refusal = "PROMPT without a text";
    KeepOtherClauses(rest, clauses, {}, s);
  } else {
    bool known = false;
    for (std::string_view k : kOtherForms) known |= first == k;
    if (!known) s.refusal = "no form of @ begins with " + std::string(first);
    KeepOtherClauses(rest, clauses, {}, s);
  }
}

}  // namespace

std::vector<std::string> LaterDialectClauses(const DbaseStatement& s) {
  std::vector<std::string> later;
  const auto take = [&](const std::vector<Clause>& clauses) {
    for (const Clause& c : clauses) {
      for (std::string_view k : kLaterClauses) {
        if (c.keyword == k) later.push_back(c.text);
      }
    }
  };
  if (s.say) take(s.say->clauses);
  if (s.get) take(s.get->clauses);
  take(s.other_clauses);
  return later;
}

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
    if (s.refusal.empty() && TwoValuesSideBySide(p)) {
      s.refusal = "the coordinate " + std::string(p) + " is two values with nothing between them";
    }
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
