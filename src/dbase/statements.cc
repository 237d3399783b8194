/*
 * Turns the joined code of one statement into a DbaseStatement. ReadAnyStatement trims the code
 * and sets comments aside, gives what begins with "@" to ReadAt, and has Scan list the words of
 * the rest, from which ReadWordStatement picks the kind, with USE and STORE read by functions of
 * their own. The word positions are offsets into the code that was scanned, so these readers must
 * be given that same view. ReadStatement and IsScreenStatement then narrow the result to the
 * screen's statements.
 */
#include "dbase/statements.h"

#include "dbase/at_statement.h"
#include "platform/ascii_case.h"

namespace kestrel::dbase {
namespace {

// The first word, ended by a blank or "(": "Main(a, b)" gives "MAIN", and "(f)" gives an empty
// string.
std::string UpperWord(std::string_view text) {
  const std::string_view t = Trim(text);
  std::size_t end = 0;
  while (end < t.size() && !IsBlank(t[end]) && t[end] != '(') ++end;
  return AsciiUpper(t.substr(0, end));
}

// A table or area named by an expression or a macro, which only the run
// knows.
bool NamedAtRunTime(std::string_view argument) {
  // A macro counts wherever its "&" stands, so "data&ext" is named at run time too.
  return !argument.empty() &&
         (argument[0] == '(' || argument == "?" || argument.find('&') != std::string_view::npos);
}

// USE's table as written: a bracketed expression, or the text up to a blank.
std::string_view TableArgument(std::string_view after) {
  const std::string_view t = Trim(after);
  if (!t.empty() && t[0] == '(') {
    // The first character makes the depth 1, so 0 is reached only at the bracket that closes it:
    // "(a(1)) INDEX x" gives "(a(1))". Without that bracket the whole rest is the table.
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      depth += t[i] == '(' ? 1 : t[i] == ')' ? -1 : 0;
      if (depth == 0) return t.substr(0, i + 1);
    }
    return t;
  }
  std::size_t end = 0;
  while (end < t.size() && !IsBlank(t[end])) ++end;
  return t.substr(0, end);
}

// The words that begin a clause of USE, in their full forms.
constexpr std::string_view kUseClauses[] = {"INDEX", "ALIAS", "EXCLUSIVE", "NOUPDATE", "IN",
                                            "ORDER", "AGAIN", "NOLOG",     "NOSAVE"};

// `after` must be a view into `code`: the end of the table is worked out from the distance between
// their pointers.
void ReadUse(std::string_view code, const TopLevel& top, std::string_view after,
             DbaseStatement& s) {
  s.kind = StatementKind::kUse;
  s.name = UpperWord(after);
  const std::string_view table = TableArgument(after);
  s.argument = std::string(table);
  s.named_at_run_time = NamedAtRunTime(s.argument);
  // Stops one word short of the last, so that an ALIAS with nothing after it leaves `alias` empty.
  for (std::size_t i = 1; i + 1 < top.words.size(); ++i) {
    if (IsKeyword(code.substr(top.words[i].at, top.words[i].size), "ALIAS")) {
      s.alias = AsciiUpper(code.substr(top.words[i + 1].at, top.words[i + 1].size));
    }
  }
  // Beyond INDEX and ALIAS, each clause as written, up to the next.
  const std::size_t table_end = static_cast<std::size_t>(table.data() - code.data()) + table.size();
  std::optional<std::size_t> start;
  std::string_view keyword;
  // Closes the clause begun last, if there is one. INDEX and ALIAS are not stored, but they still
  // end the clause before them: "USE cust INDEX a, b EXCLUSIVE" closes INDEX at 20 without storing
  // it, then stores EXCLUSIVE at the end, 29.
  const auto keep = [&](std::size_t end) {
    if (start && keyword != "INDEX" && keyword != "ALIAS")
      s.other_clauses.push_back(
          {std::string(keyword), std::string(Trim(code.substr(*start, end - *start)))});
  };
  // What follows ALIAS or IN up to a blank is an alias or an area,
  // whatever it reads.
  std::size_t skip_to = table_end;
  for (const Word& w : top.words) {
    // Passes over USE and the table too, so that a table called "order" begins no ORDER clause.
    if (w.at < skip_to) continue;
    for (std::string_view k : kUseClauses) {
      if (!IsKeyword(code.substr(w.at, w.size), k)) continue;
      keep(w.at);
      start = w.at;
      keyword = k;
      if (k == "ALIAS" || k == "IN") {
        skip_to = w.at + w.size;
        while (skip_to < code.size() && IsBlank(code[skip_to])) ++skip_to;
        while (skip_to < code.size() && !IsBlank(code[skip_to])) ++skip_to;
      }
      break;
    }
  }
  // No keyword follows the last clause to close it.
  keep(code.size());
}

void ReadStore(std::string_view code, const TopLevel& top, DbaseStatement& s) {
  s.kind = StatementKind::kAssign;
  const Word* to = nullptr;
  // The last TO wins, as the loop does not stop at the first. One inside a string or brackets is
  // not among the words.
  for (std::size_t i = 1; i < top.words.size(); ++i) {
    if (IsKeyword(code.substr(top.words[i].at, top.words[i].size), "TO")) to = &top.words[i];
  }
  if (to == nullptr) {
    s.refusal = "STORE without TO";
    return;
  }
  const std::size_t from = top.words[0].size;
  s.value = LiteralValueOf(code.substr(from, to->at - from));
  for (std::string_view v : SplitAtCommas(code.substr(to->at + to->size)))
    s.variables.emplace_back(v);
}

// A statement that begins with a word.
void ReadWordStatement(std::string_view code, const TopLevel& top, DbaseStatement& s) {
  const std::string_view first = code.substr(0, top.words[0].size);
  const std::string_view after = code.substr(top.words[0].size);
  const std::string_view rest = Trim(after);
  // "CLEAR = 1" assigns to a variable.
  if ((!rest.empty() && rest[0] == '=' && rest.substr(0, 2) != "==") || rest.substr(0, 2) == ":=") {
    // Tested before the keywords, since a variable may bear the name of one; "==" is left out
    // because it compares.
    s.kind = StatementKind::kAssign;
    s.variables.emplace_back(first);
    s.value = LiteralValueOf(rest.substr(rest[0] == '=' ? 1 : 2));
    return;
  }
  // A statement word is followed by a blank, a bracket or nothing.
  if (!after.empty() && !IsBlank(after[0]) && after[0] != '(') return;  // kOther
  // The next word outside strings and brackets, not necessarily the text right after the first.
  const std::string_view second =
      top.words.size() > 1 ? code.substr(top.words[1].at, top.words[1].size) : std::string_view();
  if (IsKeyword(first, "CLEAR")) {
    if (second.empty() || IsKeyword(second, "SCREEN")) {
      s.kind = StatementKind::kClearScreen;
    } else {
      s.kind = StatementKind::kClearOther;
      // Kept as abbreviated: "CLEAR MEMO" gives "MEMO", not "MEMORY".
      s.name = AsciiUpper(second);
    }
  } else if (IsKeyword(first, "CLS")) {
    s.kind = StatementKind::kClearScreen;
  } else if (IsKeyword(first, "READ")) {
    s.kind = StatementKind::kRead;
    if (!rest.empty()) s.other_clauses.push_back({AsciiUpper(second), std::string(rest)});
  } else if (IsKeyword(first, "USE")) {
    ReadUse(code, top, after, s);
  } else if (IsKeyword(first, "PROCEDURE") || IsKeyword(first, "FUNCTION")) {
    s.kind = StatementKind::kProcedure;
    s.name = UpperWord(after);
  } else if (IsKeyword(first, "SELECT")) {
    s.kind = StatementKind::kSelect;
    s.argument = std::string(rest);
    // The whole rest, not its first word as for USE, so "(n)" gives "(N)".
    s.name = AsciiUpper(rest);
    s.named_at_run_time = NamedAtRunTime(rest);
    if (rest.empty()) s.refusal = "SELECT without a work area";
  } else if (IsKeyword(first, "STORE")) {
    ReadStore(code, top, s);
  } else if (IsKeyword(first, "TEXT")) {
    s.kind = StatementKind::kText;
  } else if (first.size() == 3 && IsKeyword(first, "SET") && top.words.size() == 4 &&
             IsKeyword(second, "DEVICE") &&
             IsKeyword(code.substr(top.words[2].at, top.words[2].size), "TO")) {
    // The kind stays kOther. DbaseStatementReader::Complete compares `device` with the full word,
    // so "PRIN" is stored as "PRINTER"; another device leaves it empty and the reader's printer
    // state as it was.
    const std::string_view device = code.substr(top.words[3].at, top.words[3].size);
    if (IsKeyword(device, "PRINTER")) s.device = "PRINTER";
    if (IsKeyword(device, "SCREEN")) s.device = "SCREEN";
  }
}

}  // namespace

bool ReadAnyStatement(std::string_view code, DbaseStatement* statement) {
  code = Trim(code);
  if (code.empty()) return false;
  DbaseStatement& s = *statement;
  s.text = std::string(code);
  // Comes before any scan, or the apostrophe in "* don't" would count as a string left open.
  if (IsCommentLine(code)) {
    s.kind = StatementKind::kComment;
    return true;
  }
  bool open_string = false;
  if (code[0] == '@') {
    // An @ statement reads its own parts: only an open string is asked of
    // the whole.
    ReadAt(code, s);
    open_string = StringLeftOpen(code);
  } else {
    const TopLevel top = Scan(code);
    s.kind = StatementKind::kOther;
    // ReadWordStatement takes the first word as the start of the code, so "? name", whose first
    // word is at 2, stays kOther.
    if (!top.words.empty() && top.words[0].at == 0) ReadWordStatement(code, top, s);
    open_string = top.open_string;
  }
  // Replaces an earlier refusal: in STORE "abc TO x the open string hides the TO, and this reason
  // takes the place of "STORE without TO".
  if (open_string) s.refusal = "a string does not close";
  return true;
}

std::optional<DbaseStatement> ReadAnyStatement(std::string_view code) {
  // One object returned on every path: a statement is large, and a move
  // of it costs.
  std::optional<DbaseStatement> read(std::in_place);
  if (!ReadAnyStatement(code, &*read)) read.reset();
  return read;
}

// A new kind counts as the screen's unless it is listed here.
bool IsScreenStatement(StatementKind kind) {
  switch (kind) {
    case StatementKind::kAssign:
    case StatementKind::kText:
    case StatementKind::kTextLine:
    case StatementKind::kEndText:
    case StatementKind::kComment:
    case StatementKind::kOther:
      return false;
    default:
      return true;
  }
}

std::optional<DbaseStatement> ReadStatement(std::string_view code) {
  std::optional<DbaseStatement> s = ReadAnyStatement(code);
  if (s && !IsScreenStatement(s->kind)) return std::nullopt;
  return s;
}

}  // namespace kestrel::dbase
