/*
 * Turns a line of Pascal into the screen calls on it, in one of two ways fixed when the reader is
 * made. Translator output is taken as a single statement and matched strictly at its start; a
 * hand-finished source first loses its comments and is then cut at its semicolons. Both ways share
 * the table of calls and the splitting of arguments. Whether a comment is open is remembered from
 * line to line, so one reader must be given a file's lines in order.
 */
#include "preview/pascal_calls.h"

#include <cctype>

namespace kestrel::screens {
namespace {

struct CallName {
  std::string_view name;
  CallKind kind;
  std::size_t args;  // 0: takes no argument list
};
constexpr CallName kCalls[] = {
    {"ClrScr", CallKind::kClrScr, 0}, {"ReadGets", CallKind::kReadGets, 0},
    {"Box", CallKind::kBox, 6},       {"AT", CallKind::kAt, 3},
    {"SayGet", CallKind::kSayGet, 7},
};

bool SameName(std::string_view a, std::string_view b, bool exact) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char above 127 may be; hence
    // the casts.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (exact ? x != y : std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Position after the string literal that starts at `at` (a quote), or the
// end of the text when it does not close (a string never spans lines).
std::size_t SkipString(std::string_view text, std::size_t at) {
  // A doubled quote needs no case of its own: 'it''s' is skipped as two literals back to back, the
  // second opening where the first closed.
  const std::size_t close = text.find('\'', at + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

// The top-level pieces of `text` split at ";" (statements) or "," (arguments),
// outside strings and brackets. With `limit`, the last piece takes the rest.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char at, std::size_t limit = 0) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0, i = 0;
  int depth = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'') {
      i = SkipString(text, i);
      continue;
    }
    if (c == '(' || c == '[') ++depth;
    // A stray closing bracket is not counted; a negative depth would hide the separators after it.
    if ((c == ')' || c == ']') && depth > 0) --depth;
    // With limit 3, "1,2,a,b" gives "1", "2" and "a,b": once two pieces are stored, later commas
    // stay in the text.
    if (c == at && depth == 0 && (limit == 0 || pieces.size() + 1 < limit)) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Where the argument list that opens at `open` closes: its matching ")", or
// the end of the text.
std::size_t MatchingClose(std::string_view text, std::size_t open) {
  // `open` must be the place of a "(", so that the depth is 1 after the first step and returns to
  // 0 at its partner. Square brackets are not counted here.
  int depth = 0;
  for (std::size_t i = open; i < text.size();) {
    if (text[i] == '\'') {
      i = SkipString(text, i);
      continue;
    }
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
    ++i;
  }
  return text.size();
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<int> ReadInteger(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text = Trimmed(text.substr(1));
  }
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Holding the value here keeps any number of digits from overflowing: the next step reaches at
    // most 999999. The loop still runs on, so a later character that is no digit refuses the text.
    if (value > 99999) value = 99999;
  }
  return static_cast<int>(negative ? -value : value);
}

// 'it''s' gives it's and '' gives an empty string, which differs from nullopt, the answer for text
// that is no single literal, such as 'a'+'b'.
std::optional<std::string> ReadQuoted(std::string_view text) {
  text = Trimmed(text);
  if (text.size() < 2 || text.front() != '\'') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '\'') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\'') {
      out += '\'';
      ++i;
    } else {
      if (i + 1 != text.size()) return std::nullopt;  // more follows the literal
      return out;
    }
  }
  return std::nullopt;  // not closed
}

std::string PascalCallReader::WithoutComments(std::string_view line) {
  std::string code;
  for (std::size_t i = 0; i < line.size();) {
    if (comment_end_ != 0) {
      const bool brace = comment_end_ == '}';
      const std::size_t end = brace ? line.find('}', i) : line.find("*)", i);
      // The comment runs past this line: the rest is dropped and comment_end_ stays set for the
      // next call.
      if (end == std::string_view::npos) break;
      i = end + (brace ? 1 : 2);
      comment_end_ = 0;
      // A blank takes the comment's place, so that the words on either side of it do not join into
      // one name.
      code += ' ';
      continue;
    }
    const char c = line[i];
    // Strings are copied whole, so that a brace or "//" inside one does not open a comment.
    if (c == '\'') {
      const std::size_t end = SkipString(line, i);
      code.append(line.substr(i, end - i));
      i = end;
    } else if (c == '{') {
      comment_end_ = '}';
      ++i;
    } else if (c == '(' && i + 1 < line.size() && line[i + 1] == '*') {
      comment_end_ = ')';
      i += 2;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      break;
    } else {
      code += c;
      ++i;
    }
  }
  return code;
}

std::vector<PascalCall> PascalCallReader::Read(std::string_view line) {
  const bool exact = reading_ == Reading::kTranslatorOutput;
  // Declared out here because the statements are views into it and are read in the loop below.
  std::string code;
  std::vector<std::string_view> statements;
  if (exact) {
    statements.push_back(line);
  } else {
    code = WithoutComments(line);
    statements = SplitTopLevel(code, ';');
  }
  std::vector<PascalCall> calls;
  for (std::string_view statement : statements) {
    if (!exact) statement = Trimmed(statement);
    std::size_t name_end = 0;
    while (name_end < statement.size() && IdentChar(statement[name_end])) ++name_end;
    const std::string_view name = statement.substr(0, name_end);
    for (const CallName& known : kCalls) {
      if (!SameName(name, known.name, exact)) continue;
      std::string_view rest = statement.substr(name_end);
      if (known.args == 0) {
        // The translator writes the whole line as the call and its ";".
        if (exact ? rest == ";" : Trimmed(rest).empty()) calls.push_back({known.kind, {}});
        break;
      }
      // Translator output must have its bracket directly after the name; a source may have blanks
      // between.
      const std::size_t open = exact ? 0 : rest.find_first_not_of(" \t");
      if (open == std::string_view::npos || open >= rest.size() || rest[open] != '(') break;
      // In translator output the text may hold unbalanced brackets or quotes, so the last ")" on
      // the line is taken instead of the matching one. Without any, the arguments run to the end.
      std::size_t close = exact ? rest.rfind(')') : MatchingClose(rest, open);
      if (close == std::string_view::npos || close < open) close = rest.size();
      PascalCall call{known.kind, {}};
      // Too few arguments are not refused here: the caller gets a shorter list, and "AT()" gives
      // one empty argument.
      for (std::string_view arg :
           SplitTopLevel(rest.substr(open + 1, close - open - 1), ',', known.args)) {
        call.args.emplace_back(Trimmed(arg));
      }
      calls.push_back(std::move(call));
      break;
    }
    if (exact) break;
  }
  return calls;
}

}  // namespace kestrel::screens
