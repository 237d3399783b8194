#include "freeform/fast_path.h"

#include <bit>
#include <cstring>
#include <optional>

#include "dbase/at_statement.h"
#include "dbase/literals.h"
#include "dbase/source_line.h"
#include "dbase/statements.h"
#include "freeform/line_forms.h"
#include "freeform/one_variable_table.h"
#include "freeform/pascal_pieces.h"
#include "platform/ascii_case.h"
#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/pascal_text.h"
#include "translate/table_rules.h"

namespace kestrel::freeform {
namespace {

using dbase::IsBlank;
using dbase::IsKeyword;
using dbase::Trim;
constexpr std::size_t kNone = std::string_view::npos;
// The longest statement whose call, written by the fast path, always fits
// within a line: a call adds at most this many characters to its statement.
constexpr std::size_t kLongestStatement = kMaxLine - 48;

// dBASE's screen: rows 0 to 24, columns 0 to 79.
constexpr int kLastRow = 24;
constexpr int kLastColumn = 79;

// Whether the clause keyword `keyword` (a full form, as AtClauseWord gives
// it) is `full`: the clause keywords differ in their length or their first
// two letters, so that no more is compared.
bool Same(std::string_view keyword, std::string_view full) {
  return keyword.size() == full.size() && keyword[0] == full[0] && keyword[1] == full[1];
}

// A placed coordinate on the screen; none for any other. `text` is trimmed.
std::optional<int> OnScreen(std::string_view text, int last) {
  // The commonest, one or two digits, read here without the arithmetic.
  if (text.size() - 1 < 2) {
    const unsigned high = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    const unsigned low = static_cast<unsigned char>(text[text.size() - 1]) - unsigned{'0'};
    if (high <= 9 && low <= 9) {
      const int v = static_cast<int>(text.size() == 2 ? high * 10 + low : low);
      if (v > last) return std::nullopt;
      return v;
    }
  }
  const std::optional<int> v = dbase::LiteralArithmetic(text);
  if (!v || *v < 0 || *v > last) return std::nullopt;
  return v;
}

// Whether a string of `code` is left open, as the reader finds it.
bool OpenString(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char close = dbase::StringClose(code[i]);
    if (close == 0) continue;
    i = code.find(close, i + 1);
    if (i == kNone) return true;
  }
  return false;
}

// The commas of a statement outside strings and brackets, and its words
// there, as the reader finds them; at most a few commas.
struct TopScan {
  static constexpr std::size_t kMaxCommas = 4;
  std::array<std::size_t, kMaxCommas> commas;
  std::size_t comma_count = 0;
  // The first window's kinds, for the trimming and the coordinates in it.
  uint64_t first_blanks = 0, first_digits = 0, first_letters = 0, first_brackets = 0;

  // word(at, size) for each word, false from it to give up; false for a
  // string left open, more commas than are held, or a word given up on.
  template <class Word>
  bool Read(std::string_view text, Word&& word) {
    using dbase::ByteMasks;
    int depth = 0;
    // From one word, string, bracket or comma to the next, 32 bytes looked
    // at together; `carry`: the byte before the window is a name's.
    uint64_t carry = 0;
    for (std::size_t base = 0; base < text.size();) {
      const ByteMasks m = dbase::MasksAt(text, base);
      if (base == 0) {
        first_blanks = m.blank;
        first_digits = m.name & ~m.name_start;
        first_letters = m.name_start;
        first_brackets = m.bracket;
      }
      const uint64_t starts = m.name & ~((m.name << 1) | carry);
      uint64_t marks = (starts & m.name_start) | m.string_open | m.bracket | m.comma;
      std::size_t next = base + ByteMasks::kWidth;
      carry = m.name >> (ByteMasks::kWidth - 1);
      while (marks != 0) {
        const std::size_t bit = dbase::LowestBit(marks);
        const std::size_t i = base + bit;
        const char c = text[i];
        if (dbase::Is(c, dbase::kNameStartByte)) {
          std::size_t end = i + static_cast<std::size_t>(std::countr_zero(~(m.name >> bit)));
          if (end - base >= ByteMasks::kWidth) {
            // The word goes on past the window.
            while (end < text.size() && dbase::Is(text[end], dbase::kNameByte)) ++end;
            if (depth == 0 && !word(i, end - i)) return false;
            next = end;
            carry = 0;
            break;
          }
          if (depth == 0 && !word(i, end - i)) return false;
        } else if (const char close = dbase::StringClose(c); close != 0) {
          const std::size_t end = text.find(close, i + 1);
          if (end == kNone) return false;
          if (end + 1 - base >= ByteMasks::kWidth) {
            next = end + 1;
            carry = 0;
            break;
          }
          marks &= ~uint64_t{0} << (end + 1 - base);
          continue;
        } else if (c == '(') {
          ++depth;
        } else if (c == ')') {
          if (depth > 0) --depth;
        } else {
          if (depth == 0) {
            if (comma_count == kMaxCommas) return false;
            commas[comma_count++] = i;
          }
        }
        marks &= marks - 1;
      }
      base = next;
    }
    return true;
  }
  // text[from, to) trimmed, by the first window's blanks where it lies in
  // it: the blanks around coordinates and clauses differ from line to line.
  std::string_view Trimmed(std::string_view text, std::size_t from, std::size_t to) const {
    using dbase::ByteMasks;
    if (to > ByteMasks::kWidth) return Trim(text.substr(from, to - from));
    const uint64_t kept = ~first_blanks & ((uint64_t{1} << to) - 1) & (~uint64_t{0} << from);
    if (kept == 0) return text.substr(to, 0);
    const std::size_t begin = dbase::LowestBit(kept);
    return text.substr(begin, static_cast<std::size_t>(64 - std::countl_zero(kept)) - begin);
  }
  // The placed coordinate in text[from, to) in *v; false for one that is
  // not placed or off the screen (0 to `last`). The common shapes, n, (n)
  // and n op n with n of one or two digits and op + - *, are read from the
  // first window's kinds, each shape's test an expression rather than a
  // branch, as the shapes differ from one coordinate to the next; any
  // other is trimmed and read as arithmetic.
  bool Coordinate(std::string_view text, std::size_t from, std::size_t to, int last, int* v) const {
    using dbase::ByteMasks;
    const uint64_t range =
        to > ByteMasks::kWidth ? 0 : ((uint64_t{1} << to) - 1) & (~uint64_t{0} << from);
    const uint64_t kept = range & ~first_blanks;
    const uint64_t digits = range & first_digits;
    if (digits == 0 || (range & first_letters) != 0) return Parsed(text, from, to, last, v);
    const auto value = [&](std::size_t at, std::size_t size) {
      const int high = text[at] - '0', low = text[at + size - 1] - '0';
      return size == 2 ? high * 10 + low : low;
    };
    const auto run = [&](uint64_t bits, std::size_t at) {
      return static_cast<std::size_t>(std::countr_zero(~(bits >> at)));
    };
    const std::size_t a = dbase::LowestBit(digits), a_size = run(digits, a);
    const uint64_t a_bits = ((uint64_t{1} << a_size) - 1) << a;
    const std::size_t lo = dbase::LowestBit(kept);
    const std::size_t hi = static_cast<std::size_t>(63 - std::countl_zero(kept));
    const uint64_t brackets = range & first_brackets;
    const uint64_t ends = (uint64_t{1} << lo) | (uint64_t{1} << hi);
    const uint64_t op_bits = kept & ~(digits | brackets);
    const uint64_t b_digits = digits & ~a_bits;
    const std::size_t o = op_bits != 0 ? dbase::LowestBit(op_bits) : lo;
    const std::size_t b = b_digits != 0 ? dbase::LowestBit(b_digits) : a;
    const std::size_t b_size = run(b_digits, b);
    const uint64_t b_bits = ((uint64_t{1} << b_size) - 1) << b;
    const char op = text[o];
    const bool short_a = a_size <= 2, short_b = b_size <= 2;
    const bool plain = kept == a_bits && short_a;
    const bool bracketed = short_a && kept == (a_bits | ends) && brackets == ends &&
                           text[lo] == '(' && text[hi] == ')';
    const bool joined = short_a && short_b && brackets == 0 && b_digits != 0 &&
                        kept == (a_bits | (uint64_t{1} << o) | b_bits) && a == lo && a < o &&
                        o < b && (op == '+' || op == '-' || op == '*');
    if (!(plain | bracketed | joined)) return Parsed(text, from, to, last, v);
    const int l = value(a, a_size), r = joined ? value(b, b_size) : 0;
    const int n = !joined ? l : op == '+' ? l + r : op == '-' ? l - r : l * r;
    *v = n;
    return n >= 0 && n <= last;
  }
  bool Parsed(std::string_view text, std::size_t from, std::size_t to, int last, int* v) const {
    const std::string_view trimmed = Trimmed(text, from, to);
    const std::optional<int> placed = OnScreen(trimmed, last);
    if (trimmed.empty() || !placed) return false;
    *v = *placed;
    return true;
  }
  // The commas in [from, to); *first the first of them.
  std::size_t CommasIn(std::size_t from, std::size_t to, std::size_t* first) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < comma_count; ++i) {
      if (commas[i] >= from && commas[i] < to && n++ == 0) *first = commas[i];
    }
    return n;
  }
};

// The keyword clauses of an @ statement, and its commas; at most a few.
struct AtScan : TopScan {
  static constexpr std::size_t kMaxClauses = 3;
  struct Clause {
    std::string_view keyword;
    std::size_t at, size;
  };
  std::array<Clause, kMaxClauses> clauses;
  std::size_t clause_count = 0;

  bool Read(std::string_view rest) {
    return TopScan::Read(rest, [&](std::size_t at, std::size_t size) {
      const auto keyword = dbase::AtClauseWord(rest.substr(at, size));
      if (!keyword) return true;
      if (clause_count == kMaxClauses) return false;
      clauses[clause_count++] = {*keyword, at, size};
      return true;
    });
  }
  // Where the clause `k`'s argument begins and ends in the text.
  std::size_t From(std::size_t k) const { return clauses[k].at + clauses[k].size; }
  std::size_t To(std::size_t k, std::size_t size) const {
    return k + 1 < clause_count ? clauses[k + 1].at : size;
  }
};

// A bottom right corner "b, r" in [from, to) of `rest`, placed and on the screen.
bool Corner(std::string_view rest, const AtScan& scan, std::size_t from, std::size_t to,
            int* bottom, int* right) {
  std::size_t comma = 0;
  if (scan.CommasIn(from, to, &comma) != 1) return false;
  return scan.Coordinate(rest, from, comma, kLastRow, bottom) &&
         scan.Coordinate(rest, comma + 1, to, kLastColumn, right);
}

// A line built in place: each piece copied after the one before.
class Build {
 public:
  explicit Build(char* at) : at_(at) {}
  char* at() const { return at_; }
  Build& Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
    return *this;
  }
  Build& Put(char c) {
    *at_++ = c;
    return *this;
  }
  template <class Piece, class... Args>
  Build& With(Piece piece, Args... args) {
    at_ = piece(at_, args...);
    return *this;
  }
  // `v` as IntToText(v, 3) gives it: 0 to 999 written here, digit by
  // digit, rather than through a text of a line's length built for it.
  Build& Width3(int v) {
    if (v < 0 || v > 999) return Put(IntToText(v, 3).view());
    const unsigned u = static_cast<unsigned>(v);
    at_[0] = u >= 100 ? static_cast<char>('0' + u / 100) : ' ';
    at_[1] = u >= 10 ? static_cast<char>('0' + u / 10 % 10) : ' ';
    at_[2] = static_cast<char>('0' + u % 10);
    at_ += 3;
    return *this;
  }
  // A placed coordinate, from 0 (0 to 98), in the two characters of the
  // fixed-column translation, and the separator after it.
  Build& Coordinate(int v) {
    std::memcpy(at_, kTwoDigitCoords[static_cast<std::size_t>(v + 1)].data(), 2);
    at_ += 2;
    return Put(pascal::kArgSeparator);
  }

 private:
  char* at_;
};

}  // namespace

struct FastPath::Plan {
  enum class Output { kCall, kKept, kCommentLines } output = Output::kKept;
  enum class Call { kStatement, kAt, kSayGet, kBox } call = Call::kStatement;
  std::string_view statement;  // kStatement: the call whole
  int col = 0, row = 0, right = 0, bottom = 0;
  const pascal::FrameStyle* style = nullptr;  // kBox
  std::string_view shown;                     // kAt, kSayGet: the SAY's expression
  bool has_say = false;
  const GetTarget* target = nullptr;  // kSayGet

  char* WriteCall(char* out) const;
};

namespace {

// What a SAY shows: its literal as a Pascal string, else its expression.
char* PutShown(char* out, std::string_view say) {
  char* const mark = out;
  *out++ = pascal::kQuote;
  if (dbase::ForEachLiteralPart(say,
                                [&](std::string_view part) { out = PutPascalChars(out, part); })) {
    *out++ = pascal::kQuote;
    return out;
  }
  return PutPascalExpression(mark, say);
}

bool ReadAt(std::string_view code, FastPath::Plan& plan, const StatementTranslator& statements,
            std::optional<GetTarget>& target);

}  // namespace

char* FastPath::Plan::WriteCall(char* out) const {
  using pascal::kArgSeparator;
  Build b(out);
  switch (call) {
    case Call::kStatement:
      b.Put(statement);
      break;
    case Call::kAt:
      b.Put(pascal::kAt).Put(pascal::kOpen).Coordinate(col).Coordinate(row).With(PutShown, shown);
      b.Put(pascal::kCallEnd);
      break;
    case Call::kSayGet: {
      b.Put(pascal::kSayGet).Put(pascal::kOpen).Coordinate(col).Coordinate(row);
      if (has_say) {
        b.With(PutShown, shown);
      } else {
        b.Put(pascal::kEmptyString);
      }
      constexpr std::size_t kNameWidth = 10;
      const std::string_view name = std::string_view(target->name).substr(0, kNameWidth);
      b.Put(kArgSeparator).Put(pascal::kFieldPrefix).Put(name);
      for (std::size_t i = name.size(); i < kNameWidth; ++i) b.Put(' ');
      OneVariableTable variable(*target);
      char storage[2];
      b.Put(kArgSeparator).Put(pascal::kFieldPrefix).Put(FieldTypeCode(variable, 1, storage));
      b.Put(kArgSeparator).Width3(target->length);
      b.Put(kArgSeparator).Width3(target->decimals).Put(pascal::kCallEnd);
      break;
    }
    case Call::kBox:
      b.Put(pascal::kBox).Put(pascal::kOpen).Coordinate(col).Coordinate(row).Coordinate(right);
      b.Coordinate(bottom).Put(style->name).Put(kArgSeparator).Put(pascal::kEmptyString);
      b.Put(pascal::kCallEnd);
      break;
  }
  return b.at();
}

FastPath::FastPath(StatementTranslator& statements, FreeFormCounts& counts)
    : statements_(statements),
      counts_(counts),
      // Twice a statement (its strings with every apostrophe doubled) and
      // the line around it.
      room_(2 * dbase::DbaseStatementReader::kMaxStatement + 4 * kMaxLine) {}

bool FastPath::Line(int number, std::string_view text, OutLineSink& sink) {
  if (in_text_) {
    TextLine(number, text, sink);
    return true;
  }
  const bool continuing = held_count_ != 0;
  const dbase::SourceLine split = dbase::SplitLine(text, continuing);
  if (!continuing && split.code.empty() && !split.continued) {
    const LineRef line{number, text, kNone, split.indent};
    if (split.comment.empty()) {
      Put(sink, line, PutKept(room_.data(), text, kNone));  // a blank line
    } else {
      ++counts_.comments;
      Put(sink, line, PutCommentLine(room_.data(), text));
    }
    return true;
  }
  const LineRef line{
      number, text,
      split.comment.empty() ? kNone : static_cast<std::size_t>(split.comment.data() - text.data()),
      split.indent};
  // A soft return is the general reader's to make a blank.
  if (dbase::HasSoftBreaks(split.code)) {
    Hold(line);
    return false;
  }
  if (!continuing && !split.continued) {
    // The common statement of one line, read where it lies; one whose call
    // could pass a line's length is the general path's, which leaves it for
    // hand.
    if (text.size() <= kLongestStatement &&
        Statement(split.code, split.open_string, {&line, 1}, sink))
      return true;
    Hold(line);
    return false;
  }
  Hold(line);
  // A statement near the length the reader cuts at is the general path's.
  if (held_count_ > kMaxHeld ||
      held_[0].indent + pending_.size() + split.code.size() + 1 > kLongestStatement)
    return false;
  pending_.append(split.code);
  if (split.continued) {
    pending_ += ' ';
    return true;
  }
  std::array<LineRef, kMaxHeld> lines;
  for (std::size_t i = 0; i < held_count_; ++i)
    lines[i] = {held_[i].number, held_[i].text, held_[i].comment_at, held_[i].indent};
  const std::string_view code = Trim(pending_);
  if (!Statement(code, OpenString(code), {lines.data(), held_count_}, sink)) return false;
  Drop();
  return true;
}

void FastPath::Hold(const LineRef& line) {
  HeldLine& held = held_[held_count_++];
  held.number = line.number;
  held.text.assign(line.text);
  held.comment_at = line.comment_at;
  held.indent = line.indent;
}

void FastPath::TextLine(int number, std::string_view text, OutLineSink& sink) {
  const std::string_view lead = Trim(text);
  const std::string_view word = dbase::LeadingName(lead);
  const std::string_view after = Trim(lead.substr(word.size()));
  const bool end =
      !word.empty() && IsKeyword(word, "ENDTEXT") && (after.empty() || after.substr(0, 2) == "&&");
  const LineRef line{number, text, kNone, 0};
  if (end) {
    in_text_ = false;
    Put(sink, line, PutCommentLine(room_.data(), text));
  } else {
    Put(sink, line, PutTextLine(room_.data(), text));
  }
}

bool FastPath::Statement(std::string_view code, bool open_string, std::span<const LineRef> lines,
                         OutLineSink& sink) {
  // Lines joined after an empty first one may make a comment.
  if (code.empty() || dbase::IsCommentLine(code)) return false;
  Plan plan;
  if (code[0] == '@') {
    if (!ReadAt(code, plan, statements_, target_)) return false;
    plan.output = Plan::Output::kCall;
  } else if (IsNameStart(code[0])) {
    if (!Word(code, open_string, plan)) return false;
  } else if (open_string) {
    return false;
  }
  char* const room = room_.data();
  switch (plan.output) {
    case Plan::Output::kCall:
      ++counts_.translated;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineRef& line = lines[i];
        if (i > 0) {
          Put(sink, line, PutContinuedLine(room, line.text, line.comment_at));
          continue;
        }
        Build b(room);
        b.Put(line.text.substr(0, line.indent));
        b.With([&](char* out) { return plan.WriteCall(out); });
        Put(sink, line, PutTrailingComment(b.at(), line.text, line.comment_at));
      }
      break;
    case Plan::Output::kKept:
      ++counts_.other;
      for (const LineRef& line : lines) Put(sink, line, PutKept(room, line.text, line.comment_at));
      break;
    case Plan::Output::kCommentLines:
      ++counts_.other;
      for (const LineRef& line : lines) Put(sink, line, PutCommentLine(room, line.text));
      in_text_ = true;
      break;
  }
  return true;
}

bool FastPath::Word(std::string_view code, bool open_string, Plan& plan) {
  if (open_string) return false;
  const std::string_view first = dbase::LeadingName(code);
  const std::string_view after = code.substr(first.size());
  const std::string_view rest = Trim(after);
  const bool assigns =
      (!rest.empty() && rest[0] == '=' && rest.substr(0, 2) != "==") || rest.substr(0, 2) == ":=";
  if (assigns) {
    statements_.Store(first, dbase::LiteralValueOf(rest.substr(rest[0] == '=' ? 1 : 2)));
    return true;
  }
  // Other than a statement word, as the reader tells them apart.
  if (!after.empty() && !IsBlank(after[0]) && after[0] != '(') return true;
  const auto call = [&](std::string_view statement) {
    plan.output = Plan::Output::kCall;
    plan.call = Plan::Call::kStatement;
    plan.statement = statement;
    return true;
  };
  switch (AsciiUpper(first[0])) {
    case 'C':
      if (IsKeyword(first, "CLEAR")) {
        const bool screen = rest.empty() || (dbase::LeadingName(rest).size() == rest.size() &&
                                             IsKeyword(rest, "SCREEN"));
        return screen && call(pascal::kClrScrStatement);
      }
      if (IsKeyword(first, "CLS")) return rest.empty() && call(pascal::kClrScrStatement);
      return true;
    case 'R':
      return !IsKeyword(first, "READ") || (rest.empty() && call(pascal::kReadGetsStatement));
    case 'T':
      if (!IsKeyword(first, "TEXT")) return true;
      plan.output = Plan::Output::kCommentLines;
      return rest.empty();
    case 'S':
      if (IsKeyword(first, "STORE")) return Store(code);
      return !IsKeyword(first, "SELECT");
    case 'U':
      return !IsKeyword(first, "USE");
    case 'P':
    case 'F':
      return !IsKeyword(first, "PROCEDURE") && !IsKeyword(first, "FUNCTION");
    default:
      return true;
  }
}

// STORE x TO v: the literal x (or none) stored in v; false for a STORE
// without TO or of more than one variable.
bool FastPath::Store(std::string_view code) {
  TopScan scan;
  std::size_t to = kNone;
  const bool read = scan.Read(code, [&](std::size_t at, std::size_t size) {
    if (at != 0 && IsKeyword(code.substr(at, size), "TO")) to = at;
    return true;
  });
  std::size_t comma = 0;
  if (!read || to == kNone || scan.CommasIn(to, code.size(), &comma) != 0) return false;
  const std::size_t from = dbase::LeadingName(code).size();
  const std::string_view variable = Trim(code.substr(to + 2));
  if (variable.empty()) return false;
  statements_.Store(variable, dbase::LiteralValueOf(code.substr(from, to - from)));
  return true;
}

void FastPath::Put(OutLineSink& sink, const LineRef& line, const char* end) {
  const std::size_t size = static_cast<std::size_t>(end - room_.data());
  if (size <= kMaxLine) {
    sink.Put(line.number, line.text, {room_.data(), size}, nullptr);
    return;
  }
  // Only a comment grows past a line here (a long statement is the general
  // path's): it is cut and still closes.
  const std::string fitted =
      FittedLine(std::string(room_.data(), size), line.comment_at == kNone ? 0 : line.comment_at);
  sink.Put(line.number, line.text, fitted, nullptr);
}

namespace {

// An @ statement of a form the fast path writes, its coordinates placed
// and on the screen; false for any other.
bool ReadAt(std::string_view code, FastPath::Plan& plan, const StatementTranslator& statements,
            std::optional<GetTarget>& target) {
  using Call = FastPath::Plan::Call;
  const std::string_view rest = code.substr(1);  // after "@"
  AtScan scan;
  if (!scan.Read(rest)) return false;
  const std::size_t positions_end = scan.clause_count != 0 ? scan.clauses[0].at : rest.size();
  std::size_t position_count = 1;
  std::array<std::size_t, 5> bounds{};  // the positions' starts and their commas
  for (std::size_t i = 0; i < scan.comma_count && scan.commas[i] < positions_end; ++i)
    bounds[position_count++] = scan.commas[i] + 1;
  if (position_count != 2 && position_count != 4) return false;
  bounds[position_count] = positions_end + 1;
  std::array<int, 4> v{};
  for (std::size_t p = 0; p < position_count; ++p) {
    if (!scan.Coordinate(rest, bounds[p], bounds[p + 1] - 1, p % 2 == 0 ? kLastRow : kLastColumn,
                         &v[p]))
      return false;
  }
  plan.row = v[0];
  plan.col = v[1];
  plan.call = Call::kBox;
  const auto argument = [&](std::size_t k) {
    return scan.Trimmed(rest, scan.From(k), scan.To(k, rest.size()));
  };
  const pascal::FrameStyle* no_line = pascal::StyleOfFrameChar(' ');
  if (position_count == 4) {
    if (scan.clause_count != 1 || !Same(scan.clauses[0].keyword, "BOX")) return false;
    // The frame's first character chooses the style; a ninth other than a
    // blank fills the box, which Box does not carry: the general path's.
    char first = 0, fill = ' ';
    std::size_t length = 0;
    const bool literal = dbase::ForEachLiteralPart(argument(0), [&](std::string_view part) {
      if (first == 0 && !part.empty()) first = part[0];
      if (length <= 8 && length + part.size() > 8) fill = part[8 - length];
      length += part.size();
    });
    plan.style = literal && first != 0 && fill == ' '
                     ? pascal::StyleOfFrameChar(static_cast<unsigned char>(first))
                     : nullptr;
    plan.bottom = v[2];
    plan.right = v[3];
    return plan.style != nullptr;
  }
  if (scan.clause_count == 0) {  // "@ r,c" clears the rest of the row
    plan.right = kLastColumn;
    plan.bottom = plan.row;
    plan.style = no_line;
    return true;
  }
  const std::string_view form = scan.clauses[0].keyword;
  const auto keyword = [&](std::size_t k) { return scan.clauses[k].keyword; };
  if (Same(form, "SAY") || Same(form, "GET")) {
    const bool say = Same(form, "SAY");
    const bool get = !say || (scan.clause_count == 2 && Same(keyword(1), "GET"));
    if (scan.clause_count != (say && get ? 2u : 1u)) return false;
    plan.has_say = say;
    plan.shown = say ? argument(0) : std::string_view();
    const std::string_view variable = get ? argument(say ? 1 : 0) : std::string_view();
    if ((say && plan.shown.empty()) || (get && variable.empty())) return false;
    if (!get) {
      plan.call = Call::kAt;
      return true;
    }
    plan.call = Call::kSayGet;
    target = statements.PlainGet(variable);
    plan.target = target ? &*target : nullptr;
    return target.has_value();
  }
  if (Same(form, "TO")) {
    const bool double_line = scan.clause_count == 2 && Same(keyword(1), "DOUBLE");
    plan.style = pascal::StyleOfFrameChar(double_line ? 201 : 218);
    return scan.clause_count == (double_line ? 2u : 1u) && !(double_line && !argument(1).empty()) &&
           Corner(rest, scan, scan.From(0), scan.To(0, rest.size()), &plan.bottom, &plan.right);
  }
  if (Same(form, "CLEAR")) {
    const bool to = scan.clause_count == 2 && Same(keyword(1), "TO");
    if (scan.clause_count != (to ? 2u : 1u) || !argument(0).empty()) return false;
    plan.style = no_line;
    plan.bottom = kLastRow;
    plan.right = kLastColumn;
    return !to ||
           Corner(rest, scan, scan.From(1), scan.To(1, rest.size()), &plan.bottom, &plan.right);
  }
  return false;
}

}  // namespace

}  // namespace kestrel::freeform
