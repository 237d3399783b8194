#include "freeform/fast_path.h"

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

// dBASE's screen: rows 0 to 24, columns 0 to 79.
constexpr int kLastRow = 24;
constexpr int kLastColumn = 79;

// A placed coordinate on the screen; none for any other.
std::optional<int> OnScreen(std::string_view text, int last) {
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

// The keyword clauses of an @ statement, and its commas outside strings
// and brackets, as the reader finds them; at most a few of each.
struct AtScan {
  static constexpr std::size_t kMaxClauses = 3, kMaxCommas = 4;
  struct Clause {
    std::string_view keyword;
    std::size_t at, size;
  };
  std::array<Clause, kMaxClauses> clauses;
  std::array<std::size_t, kMaxCommas> commas;
  std::size_t clause_count = 0, comma_count = 0;

  // False for a string left open or more clauses or commas than are held.
  bool Read(std::string_view rest) {
    int depth = 0;
    for (std::size_t i = 0; i < rest.size();) {
      const char c = rest[i];
      if (IsNameChar(c)) {
        std::size_t end = i + 1;
        while (end < rest.size() && IsNameChar(rest[end])) ++end;
        if (depth == 0 && IsNameStart(c)) {
          if (const auto keyword = dbase::AtClauseWord(rest.substr(i, end - i))) {
            if (clause_count == kMaxClauses) return false;
            clauses[clause_count++] = {*keyword, i, end - i};
          }
        }
        i = end;
      } else if (const char close = dbase::StringClose(c); close != 0) {
        i = rest.find(close, i + 1);
        if (i == kNone) return false;
        ++i;
      } else {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c == ',' && depth == 0) {
          if (comma_count == kMaxCommas) return false;
          commas[comma_count++] = i;
        }
        ++i;
      }
    }
    return true;
  }
  // Where the clause `k`'s argument begins and ends in the text.
  std::size_t From(std::size_t k) const { return clauses[k].at + clauses[k].size; }
  std::size_t To(std::size_t k, std::size_t size) const {
    return k + 1 < clause_count ? clauses[k + 1].at : size;
  }
  // The commas in [from, to).
  std::size_t CommasIn(std::size_t from, std::size_t to, std::size_t* first) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < comma_count; ++i) {
      if (commas[i] >= from && commas[i] < to && n++ == 0) *first = commas[i];
    }
    return n;
  }
};

// A bottom right corner "b, r" in [from, to) of `rest`, placed and on the screen.
bool Corner(std::string_view rest, const AtScan& scan, std::size_t from, std::size_t to,
            int* bottom, int* right) {
  std::size_t comma = 0;
  if (scan.CommasIn(from, to, &comma) != 1) return false;
  const std::string_view b = Trim(rest.substr(from, comma - from));
  const std::string_view r = Trim(rest.substr(comma + 1, to - comma - 1));
  const std::optional<int> bv = OnScreen(b, kLastRow), rv = OnScreen(r, kLastColumn);
  if (b.empty() || r.empty() || !bv || !rv) return false;
  *bottom = *bv;
  *right = *rv;
  return true;
}

void Separator(std::string& out) { out.append(pascal::kArgSeparator); }

void PutCoordinate(std::string& out, int v) {
  AppendCoordinate(out, v, {});
  Separator(out);
}

// Box(l+1, t+1, r+1, b+1, style, '').
void BoxCall(std::string& out, int left, int top, int right, int bottom,
             const pascal::FrameStyle& style) {
  out.append(pascal::kBox) += pascal::kOpen;
  PutCoordinate(out, left);
  PutCoordinate(out, top);
  PutCoordinate(out, right);
  PutCoordinate(out, bottom);
  out.append(style.name);
  Separator(out);
  out.append(pascal::kEmptyString).append(pascal::kCallEnd);
}

// What a SAY shows: its literal as a Pascal string, else its expression.
void Shown(std::string& out, std::string_view say) {
  const std::size_t mark = out.size();
  out += pascal::kQuote;
  if (dbase::ForEachLiteralPart(say, [&](std::string_view part) { AppendPascalChars(out, part); })) {
    out += pascal::kQuote;
    return;
  }
  out.resize(mark);
  AppendPascalExpression(out, say);
}

}  // namespace

bool FastPath::Line(int number, std::string_view text, OutLineSink& sink) {
  if (in_text_) {
    TextLine(number, text, sink);
    return true;
  }
  const bool continuing = held_count_ != 0;
  const dbase::SourceLine split = dbase::SplitLine(text, continuing);
  if (!continuing && split.code.empty() && !split.continued) {
    line_.clear();
    if (split.comment.empty()) {
      AppendKept(line_, text, kNone);  // a blank line
    } else {
      ++counts_.comments;
      AppendCommentLine(line_, text);
    }
    Put(sink, number, text);
    return true;
  }
  HeldLine& held = held_[held_count_++];
  held.number = number;
  held.text.assign(text);
  held.comment_at = split.comment.empty()
                        ? kNone
                        : static_cast<std::size_t>(split.comment.data() - text.data());
  // A statement near the length the reader cuts at is the general path's.
  if (held_count_ > kMaxHeld ||
      pending_.size() + split.code.size() + 1 >= dbase::DbaseStatementReader::kMaxStatement)
    return false;
  pending_.append(split.code);
  if (split.continued) {
    pending_ += ' ';
    return true;
  }
  if (!Statement(sink)) return false;
  Drop();
  return true;
}

void FastPath::TextLine(int number, std::string_view text, OutLineSink& sink) {
  const std::string_view lead = Trim(text);
  const std::string_view word = dbase::LeadingName(lead);
  const std::string_view after = Trim(lead.substr(word.size()));
  const bool end = !word.empty() && IsKeyword(word, "ENDTEXT") &&
                   (after.empty() || after.substr(0, 2) == "&&");
  line_.clear();
  if (end) {
    in_text_ = false;
    AppendCommentLine(line_, text);
  } else {
    AppendTextLine(line_, text);
  }
  Put(sink, number, text);
}

bool FastPath::Statement(OutLineSink& sink) {
  const std::string_view code = Trim(pending_);
  // Lines joined after an empty first one may make a comment.
  if (code.empty() || dbase::IsCommentLine(code)) return false;
  if (code[0] == '@') {
    if (!At(code)) return false;
    PutCall(sink);
    return true;
  }
  if (IsNameStart(code[0])) return Word(code, sink);
  if (OpenString(code)) return false;
  ++counts_.other;
  PutKept(sink);
  return true;
}

bool FastPath::Word(std::string_view code, OutLineSink& sink) {
  if (OpenString(code)) return false;
  const std::string_view first = dbase::LeadingName(code);
  const std::string_view after = code.substr(first.size());
  const std::string_view rest = Trim(after);
  const bool assigns = (!rest.empty() && rest[0] == '=' && rest.substr(0, 2) != "==") ||
                       rest.substr(0, 2) == ":=";
  if (assigns) {
    statements_.Store(first, dbase::LiteralValueOf(rest.substr(rest[0] == '=' ? 1 : 2)));
  } else if (after.empty() || IsBlank(after[0]) || after[0] == '(') {
    // A statement word, as the reader tells them apart.
    const auto call = [&](std::string_view statement) {
      call_.assign(statement);
      PutCall(sink);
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
        break;
      case 'R':
        if (IsKeyword(first, "READ")) return rest.empty() && call(pascal::kReadGetsStatement);
        break;
      case 'T':
        if (IsKeyword(first, "TEXT")) {
          if (!rest.empty()) return false;
          ++counts_.other;
          PutCommentLines(sink);
          in_text_ = true;
          return true;
        }
        break;
      case 'S':
        if (IsKeyword(first, "STORE")) {
          const std::optional<dbase::DbaseStatement> s = dbase::ReadAnyStatement(code);
          if (!s || s->kind != dbase::StatementKind::kAssign || !s->refusal.empty()) return false;
          for (const std::string& name : s->variables) statements_.Store(name, s->value);
          break;
        }
        if (IsKeyword(first, "SELECT")) return false;
        break;
      case 'U':
        if (IsKeyword(first, "USE")) return false;
        break;
      case 'P':
      case 'F':
        if (IsKeyword(first, "PROCEDURE") || IsKeyword(first, "FUNCTION")) return false;
        break;
      default:
        break;
    }
  }
  ++counts_.other;
  PutKept(sink);
  return true;
}

bool FastPath::At(std::string_view code) {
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
    const std::string_view text = Trim(rest.substr(bounds[p], bounds[p + 1] - 1 - bounds[p]));
    const std::optional<int> placed = OnScreen(text, p % 2 == 0 ? kLastRow : kLastColumn);
    if (text.empty() || !placed) return false;
    v[p] = *placed;
  }
  const int row = v[0], col = v[1];
  const auto argument = [&](std::size_t k) {
    return Trim(rest.substr(scan.From(k), scan.To(k, rest.size()) - scan.From(k)));
  };
  const pascal::FrameStyle& no_line = *pascal::StyleOfFrameChar(' ');
  call_.clear();
  if (position_count == 4) {
    if (scan.clause_count != 1 || scan.clauses[0].keyword != "BOX") return false;
    char first = 0;
    const bool literal = dbase::ForEachLiteralPart(argument(0), [&](std::string_view part) {
      if (first == 0 && !part.empty()) first = part[0];
    });
    const pascal::FrameStyle* style =
        literal && first != 0 ? pascal::StyleOfFrameChar(static_cast<unsigned char>(first))
                              : nullptr;
    if (style == nullptr) return false;
    BoxCall(call_, col, row, v[3], v[2], *style);
    return true;
  }
  if (scan.clause_count == 0) {  // "@ r,c" clears the rest of the row
    BoxCall(call_, col, row, kLastColumn, row, no_line);
    return true;
  }
  const std::string_view form = scan.clauses[0].keyword;
  const auto keyword = [&](std::size_t k) { return scan.clauses[k].keyword; };
  if (form == "SAY" || form == "GET") {
    const bool say = form == "SAY";
    const bool get = !say || (scan.clause_count == 2 && keyword(1) == "GET");
    if (scan.clause_count != (say && get ? 2u : 1u)) return false;
    const std::string_view shown = say ? argument(0) : std::string_view();
    const std::string_view variable = get ? argument(say ? 1 : 0) : std::string_view();
    if ((say && shown.empty()) || (get && variable.empty())) return false;
    if (!get) {
      call_.append(pascal::kAt) += pascal::kOpen;
      PutCoordinate(call_, col);
      PutCoordinate(call_, row);
      Shown(call_, shown);
      call_.append(pascal::kCallEnd);
      return true;
    }
    const std::optional<GetTarget> target = statements_.PlainGet(variable);
    if (!target) return false;
    call_.append(pascal::kSayGet) += pascal::kOpen;
    PutCoordinate(call_, col);
    PutCoordinate(call_, row);
    if (say) {
      Shown(call_, shown);
    } else {
      call_.append(pascal::kEmptyString);
    }
    Separator(call_);
    constexpr std::size_t kNameWidth = 10;
    call_ += pascal::kFieldPrefix;
    call_.append(std::string_view(target->name).substr(0, kNameWidth));
    call_.append(kNameWidth - std::min(kNameWidth, target->name.size()), ' ');
    Separator(call_);
    OneVariableTable variable_table(*target);
    char storage[2];
    call_ += pascal::kFieldPrefix;
    call_.append(FieldTypeCode(variable_table, 1, storage));
    Separator(call_);
    call_.append(IntToText(target->length, 3).view());
    Separator(call_);
    call_.append(IntToText(target->decimals, 3).view());
    call_.append(pascal::kCallEnd);
    return true;
  }
  int bottom = 0, right = 0;
  if (form == "TO") {
    const bool double_line = scan.clause_count == 2 && keyword(1) == "DOUBLE";
    if (scan.clause_count != (double_line ? 2u : 1u) || (double_line && !argument(1).empty()) ||
        !Corner(rest, scan, scan.From(0), scan.To(0, rest.size()), &bottom, &right))
      return false;
    BoxCall(call_, col, row, right, bottom, *pascal::StyleOfFrameChar(double_line ? 201 : 218));
    return true;
  }
  if (form == "CLEAR") {
    const bool to = scan.clause_count == 2 && keyword(1) == "TO";
    if (scan.clause_count != (to ? 2u : 1u) || !argument(0).empty()) return false;
    if (!to) {
      BoxCall(call_, col, row, kLastColumn, kLastRow, no_line);
      return true;
    }
    if (!Corner(rest, scan, scan.From(1), scan.To(1, rest.size()), &bottom, &right)) return false;
    BoxCall(call_, col, row, right, bottom, no_line);
    return true;
  }
  return false;
}

void FastPath::PutCall(OutLineSink& sink) {
  ++counts_.translated;
  for (std::size_t i = 0; i < held_count_; ++i) {
    const HeldLine& held = held_[i];
    line_.clear();
    if (i == 0) {
      line_.append(Indent(held.text)).append(call_);
      AppendTrailingComment(line_, held.text, held.comment_at);
    } else {
      AppendContinuedLine(line_, held.text, held.comment_at);
    }
    Put(sink, held.number, held.text);
  }
}

void FastPath::PutKept(OutLineSink& sink) {
  for (std::size_t i = 0; i < held_count_; ++i) {
    line_.clear();
    AppendKept(line_, held_[i].text, held_[i].comment_at);
    Put(sink, held_[i].number, held_[i].text);
  }
}

void FastPath::PutCommentLines(OutLineSink& sink) {
  for (std::size_t i = 0; i < held_count_; ++i) {
    line_.clear();
    AppendCommentLine(line_, held_[i].text);
    Put(sink, held_[i].number, held_[i].text);
  }
}

void FastPath::Put(OutLineSink& sink, int number, std::string_view source) {
  if (line_.size() > kMaxLine) line_.resize(kMaxLine);
  sink.Put(number, source, line_, nullptr);
}

}  // namespace kestrel::freeform
