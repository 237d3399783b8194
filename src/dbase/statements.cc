#include "dbase/statements.h"

#include <cmath>

#include "platform/ascii_case.h"

namespace kestrel::dbase {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The closing delimiter of a dBASE string that opens with `c`, or 0.
char StringClose(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\'':
      return '\'';
    case '[':
      return ']';
    default:
      return 0;
  }
}

// Position after the string that opens at `at`; the end when it does not
// close.
std::size_t SkipString(std::string_view text, std::size_t at) {
  const std::size_t close = text.find(StringClose(text[at]), at + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

struct Word {
  std::size_t at, size;
};

// The words outside strings and brackets, and the commas there.
struct TopLevel {
  std::vector<Word> words;
  std::vector<std::size_t> commas;
};

TopLevel Scan(std::string_view text) {
  TopLevel top;
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (StringClose(c) != 0) {
      i = SkipString(text, i);
    } else if (IsNameChar(c)) {
      std::size_t end = i;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      if (depth == 0 && IsNameStart(c)) top.words.push_back({i, end - i});
      i = end;
    } else {
      if (c == '(') ++depth;
      if (c == ')' && depth > 0) --depth;
      if (c == ',' && depth == 0) top.commas.push_back(i);
      ++i;
    }
  }
  return top;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t comma : Scan(text).commas) {
    parts.push_back(Trim(text.substr(start, comma - start)));
    start = comma + 1;
  }
  parts.push_back(Trim(text.substr(start)));
  return parts;
}

// The clause keywords of an @ statement, in the forms they are looked for.
constexpr std::string_view kClauseWords[] = {
    "SAY",  "GET",   "PICTURE",  "RANGE", "VALID",   "BOX",   "TO",    "DOUBLE", "CLEAR",
    "FILL", "COLOR", "FUNCTION", "WHEN",  "MESSAGE", "ERROR", "PANEL", "PROMPT", "MENU",
};

std::optional<std::string_view> ClauseWord(std::string_view word) {
  for (std::string_view k : kClauseWords) {
    if (IsKeyword(word, k)) return k;
  }
  return std::nullopt;
}

struct Clause {
  std::string_view keyword;  // in its full form
  std::string_view argument;
};

// Arithmetic of literals by recursive descent; none on anything else.
class Arithmetic {
 public:
  explicit Arithmetic(std::string_view text) : text_(text) {}
  std::optional<double> Whole() {
    std::optional<double> v = Sum();
    Blanks();
    if (!v || at_ != text_.size()) return std::nullopt;
    return v;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  std::optional<double> Sum() { return Chain(&Arithmetic::Product, '+', '-'); }
  std::optional<double> Product() { return Chain(&Arithmetic::Unary, '*', '/'); }
  // Operands joined left to right by either of two operators.
  std::optional<double> Chain(std::optional<double> (Arithmetic::*operand)(), char one,
                              char other) {
    std::optional<double> v = (this->*operand)();
    while (v) {
      const char op = Take(one) ? one : Take(other) ? other : 0;
      if (op == 0) break;
      const std::optional<double> r = (this->*operand)();
      if (!r || (op == '/' && *r == 0)) return std::nullopt;
      v = op == '+' ? *v + *r : op == '-' ? *v - *r : op == '*' ? *v * *r : *v / *r;
    }
    return v;
  }
  std::optional<double> Unary() {
    if (++depth_ > 64) return std::nullopt;  // brackets nested without end
    std::optional<double> v;
    if (Take('-')) {
      v = Unary();
      if (v) v = -*v;
    } else if (Take('+')) {
      v = Unary();
    } else if (Take('(')) {
      v = Sum();
      if (!Take(')')) v.reset();
    } else {
      v = Number();
    }
    --depth_;
    return v;
  }
  std::optional<double> Number() {
    Blanks();
    const std::size_t start = at_;
    double v = 0;
    while (at_ < text_.size() && IsDigit(text_[at_]))
      v = std::min(v * 10 + (text_[at_++] - '0'), 1e9);
    if (at_ < text_.size() && text_[at_] == '.') {
      double scale = 0.1;
      for (++at_; at_ < text_.size() && IsDigit(text_[at_]); ++at_, scale /= 10)
        v += (text_[at_] - '0') * scale;
    }
    if (at_ == start || (at_ == start + 1 && text_[start] == '.')) return std::nullopt;
    return v;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

std::optional<std::string> PictureOf(std::string_view argument) { return LiteralText(argument); }

std::string UpperWord(std::string_view text) {
  const std::string_view t = Trim(text);
  std::size_t end = 0;
  while (end < t.size() && !IsBlank(t[end]) && t[end] != '(') ++end;
  return AsciiUpper(t.substr(0, end));
}

void ReadAt(std::string_view code, DbaseStatement& s) {
  std::string_view rest = code.substr(1);  // after "@"
  const TopLevel top = Scan(rest);
  std::vector<Clause> clauses;
  std::size_t positions_end = rest.size();
  for (std::size_t i = 0; i < top.words.size(); ++i) {
    const Word& w = top.words[i];
    const auto keyword = ClauseWord(rest.substr(w.at, w.size));
    if (!keyword) continue;
    if (clauses.empty()) positions_end = w.at;
    if (!clauses.empty()) {
      Clause& last = clauses.back();
      last.argument =
          rest.substr(static_cast<std::size_t>(last.argument.data() - rest.data()),
                      w.at - static_cast<std::size_t>(last.argument.data() - rest.data()));
    }
    clauses.push_back({*keyword, rest.substr(w.at + w.size)});
  }
  for (Clause& c : clauses) c.argument = Trim(c.argument);
  const std::vector<std::string_view> positions = SplitAtCommas(rest.substr(0, positions_end));
  if (positions.size() != 2 && positions.size() != 4) return;  // kOtherAt
  s.row = LiteralArithmetic(positions[0]);
  s.col = LiteralArithmetic(positions[1]);
  if (positions.size() == 4) {
    s.has_corner = true;
    s.bottom = LiteralArithmetic(positions[2]);
    s.right = LiteralArithmetic(positions[3]);
    if (!clauses.empty() && clauses[0].keyword == "BOX") {
      s.kind = StatementKind::kBox;
      const auto frame = LiteralText(clauses[0].argument);
      s.frame_literal = frame.has_value();
      s.frame = frame.value_or("");
    }
    return;
  }
  const auto corner = [&](std::string_view argument) {
    const std::vector<std::string_view> to = SplitAtCommas(argument);
    s.has_corner = true;
    if (to.size() != 2) return;
    s.bottom = LiteralArithmetic(to[0]);
    s.right = LiteralArithmetic(to[1]);
  };
  if (clauses.empty()) {
    s.kind = StatementKind::kClearRow;
    return;
  }
  const std::string_view first = clauses[0].keyword;
  if (first == "SAY" || first == "GET") {
    s.kind = first == "SAY" ? StatementKind::kSay : StatementKind::kGet;
    for (const Clause& c : clauses) {
      if (c.keyword == "SAY" && !s.say && !s.get) {
        s.say = SayPart{std::string(c.argument), LiteralText(c.argument), std::nullopt};
      } else if (c.keyword == "GET" && !s.get) {
        s.get = GetPart{std::string(c.argument), std::nullopt};
      } else if (c.keyword == "PICTURE") {
        if (s.get && !s.get->picture) {
          s.get->picture = PictureOf(c.argument);
        } else if (s.say && !s.get && !s.say->picture) {
          s.say->picture = PictureOf(c.argument);
        }
      }
    }
  } else if (first == "TO") {
    s.kind = StatementKind::kFrame;
    corner(clauses[0].argument);
    for (const Clause& c : clauses) s.double_line |= c.keyword == "DOUBLE";
  } else if (first == "CLEAR") {
    s.kind = StatementKind::kClearArea;
    if (clauses.size() > 1 && clauses[1].keyword == "TO") corner(clauses[1].argument);
  }
}

}  // namespace

bool IsKeyword(std::string_view word, std::string_view keyword) {
  const std::size_t least = keyword.size() < 4 ? keyword.size() : 4;
  if (word.size() < least || word.size() > keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(word[i]) != keyword[i]) return false;
  }
  return true;
}

std::optional<int> LiteralArithmetic(std::string_view text) {
  const std::optional<double> v = Arithmetic(text).Whole();
  if (!v || std::isnan(*v)) return std::nullopt;
  const double clamped = std::fmax(-99999.0, std::fmin(99999.0, *v));
  return static_cast<int>(std::trunc(clamped));
}

std::optional<std::string> LiteralText(std::string_view text) {
  std::string out;
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  for (;;) {
    if (text.empty() || StringClose(text[0]) == 0) return std::nullopt;
    const std::size_t end = SkipString(text, 0);
    if (end == text.size() && (text.size() < 2 || text.back() != StringClose(text[0])))
      return std::nullopt;  // not closed
    out.append(text.substr(1, end - 2));
    text = Trim(text.substr(end));
    if (text.empty()) return out;
    if (text[0] != '+') return std::nullopt;
    text = Trim(text.substr(1));
  }
}

std::optional<DbaseStatement> ReadStatement(std::string_view code) {
  code = Trim(code);
  if (code.empty() || code[0] == '*') return std::nullopt;
  DbaseStatement s;
  s.text = std::string(code);
  if (code[0] == '@') {
    ReadAt(code, s);
    return s;
  }
  const TopLevel top = Scan(code);
  if (top.words.empty() || top.words[0].at != 0) return std::nullopt;
  const std::string_view first = code.substr(0, top.words[0].size);
  const std::string_view after = code.substr(top.words[0].size);
  // A statement word is followed by a blank, a bracket or nothing, and no
  // "=": "CLEAR = 1" assigns to a variable.
  if (!after.empty() && !IsBlank(after[0]) && after[0] != '(') return std::nullopt;
  const std::string_view rest = Trim(after);
  if (!rest.empty() && (rest[0] == '=' || rest.substr(0, 2) == ":=")) return std::nullopt;
  const std::string_view second =
      top.words.size() > 1 ? code.substr(top.words[1].at, top.words[1].size) : std::string_view();
  if (IsKeyword(first, "CLEAR")) {
    if (second.empty() || IsKeyword(second, "SCREEN")) {
      s.kind = StatementKind::kClearScreen;
    } else {
      s.kind = StatementKind::kClearOther;
      s.name = AsciiUpper(second);
    }
  } else if (IsKeyword(first, "CLS")) {
    s.kind = StatementKind::kClearScreen;
  } else if (IsKeyword(first, "READ")) {
    s.kind = StatementKind::kRead;
  } else if (IsKeyword(first, "USE")) {
    s.kind = StatementKind::kUse;
    s.name = UpperWord(after);
  } else if (IsKeyword(first, "PROCEDURE") || IsKeyword(first, "FUNCTION")) {
    s.kind = StatementKind::kProcedure;
    s.name = UpperWord(after);
  } else {
    return std::nullopt;
  }
  return s;
}

std::vector<DbaseStatement> DbaseStatementReader::Line(int number, std::string_view text) {
  // The code ends at "&&" outside a string.
  std::string_view code = text;
  const std::string_view lead = Trim(text);
  if (lead.empty() || lead[0] != '*') {
    for (std::size_t i = 0; i < code.size();) {
      if (StringClose(code[i]) != 0) {
        i = SkipString(code, i);
      } else if (code.compare(i, 2, "&&") == 0) {
        code = code.substr(0, i);
        break;
      } else {
        ++i;
      }
    }
  }
  code = Trim(code);
  if (pending_first_ == 0) pending_first_ = number;
  pending_last_ = number;
  const bool continued = !code.empty() && code.back() == ';' && (lead.empty() || lead[0] != '*');
  if (continued) code.remove_suffix(1);
  const std::size_t room = kMaxStatement - std::min(kMaxStatement, pending_.size());
  pending_.append(code.substr(0, room));
  if (continued) {
    if (pending_.size() < kMaxStatement) pending_ += ' ';
    return {};
  }
  return Complete(number);
}

std::vector<DbaseStatement> DbaseStatementReader::Finish() {
  if (pending_first_ == 0) return {};
  return Complete(pending_last_);
}

std::vector<DbaseStatement> DbaseStatementReader::Complete(int last_line) {
  std::vector<DbaseStatement> out;
  std::optional<DbaseStatement> s = ReadStatement(pending_);
  if (s) {
    s->first_line = pending_first_;
    s->last_line = last_line < pending_first_ ? pending_first_ : last_line;
    out.push_back(std::move(*s));
  }
  pending_.clear();
  pending_first_ = 0;
  return out;
}

}  // namespace kestrel::dbase
