/*
 * Turns Pascal source, fed a line at a time, into events for screen calls, routine headings and
 * body ends, and notes on what could not be read. Line cuts the text into tokens and Feed passes
 * each through a small state machine: StartOfStatement looks for headings and call names, then the
 * argument text is gathered until EndCall or NotUnderstood closes the call. State lives on between
 * lines, so one reader must get a file's lines in order, and Finish after the last to release a
 * call still pending. The free functions read single arguments of the calls so gathered.
 */
#include "preview/pascal_reader.h"

#include "dbase/text_scan.h"
#include "platform/ascii_case.h"
#include "translate/line.h"
#include "translate/pascal_text.h"

namespace kestrel::screens {
namespace {

struct CallName {
  std::string_view name;
  CallKind kind;
  std::size_t args;  // 0: takes no argument list
};
// A call's position here is what name_ holds while the call is open, and LineShapes builds its
// shape number from it, so a new order changes the digests.
constexpr CallName kCalls[] = {
    {pascal::kClrScr, CallKind::kClrScr, 0},
    {pascal::kReadGets, CallKind::kReadGets, 0},
    {pascal::kBox, CallKind::kBox, pascal::kBoxArgs.count},
    {pascal::kAt, CallKind::kAt, pascal::kAtArgs.count},
    {pascal::kSayGet, CallKind::kSayGet, pascal::kSayGetArgs.count},
};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

bool AnyOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (SameWord(word, w)) return true;
  }
  return false;
}

// After the string that opens at `at`; npos when it does not close.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  // A doubled quote is stepped over as part of the string: for 'it''s' from 0, the pair at 3 and 4
  // is skipped and the quote at 6 closes it, giving 7.
  for (std::size_t j = at + 1; j < text.size(); ++j) {
    if (text[j] != pascal::kQuote) continue;
    if (j + 1 < text.size() && text[j + 1] == pascal::kQuote) {
      ++j;
      continue;
    }
    return j + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view CallArg(const PascalCall& call, pascal::ArgIndex arg) {
  return arg.value < call.args.size() ? std::string_view(call.args[arg.value]) : std::string_view();
}

std::optional<ScreenPlace> ReadPlace(const PascalCall& call, pascal::ArgIndex col,
                                     pascal::ArgIndex row) {
  const std::optional<int> c = ReadInteger(CallArg(call, col)), r = ReadInteger(CallArg(call, row));
  if (!c || !r) return std::nullopt;
  return ScreenPlace{.col = *c, .row = *r};
}

std::optional<ScreenPlace> CallPlace(const PascalCall& call) {
  switch (call.kind) {
    case CallKind::kBox:
      return ReadPlace(call, pascal::kBoxArgs.left, pascal::kBoxArgs.top);
    case CallKind::kAt:
      return ReadPlace(call, pascal::kAtArgs.col, pascal::kAtArgs.row);
    case CallKind::kSayGet:
      return ReadPlace(call, pascal::kSayGetArgs.col, pascal::kSayGetArgs.row);
    case CallKind::kClrScr:
    case CallKind::kReadGets:
      break;
  }
  return std::nullopt;
}

const pascal::FrameStyle* FrameStyleNamed(std::string_view name) {
  for (const pascal::FrameStyle& style : pascal::kFrameStyles) {
    if (SameWord(style.name, name)) return &style;
  }
  return nullptr;
}

void LineShapes::Add(std::string_view line) {
  const std::string_view text = Trimmed(line);
  unsigned char shape = text.empty() ? 1 : 2;
  for (std::size_t i = 0; i < std::size(kCalls); ++i) {
    const std::string_view name = kCalls[i].name;
    // The character after the name must not continue a word, or a longer name that merely begins
    // like a call would count as one.
    if (text.size() >= name.size() && SameWord(text.substr(0, name.size()), name) &&
        (text.size() == name.size() || !IsNameChar(text[name.size()])))
      shape = static_cast<unsigned char>(3 + i);
  }
  // The multiplication after each line's shape is mixed in makes the order of lines count, not
  // just how many there are of each shape.
  digest_ = (digest_ ^ shape) * 1099511628211ull;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string WithoutFieldPrefix(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text[0] == pascal::kFieldPrefix) text.remove_prefix(1);
  return std::string(text);
}

std::optional<int> ReadInteger(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    // Blanks between the sign and the digits are accepted, so "- 5" reads as -5.
    text = Trimmed(text.substr(1));
  }
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Held down at every digit, so value never passes 999999 on the way and a digit string of any
    // length cannot overflow. The loop still runs to the end, since a later character that is no
    // digit must reject the text.
    if (value > 99999) value = 99999;
  }
  return static_cast<int>(negative ? -value : value);
}

std::optional<std::string> ReadQuoted(std::string_view text) {
  std::string out;
  text = Trimmed(text);
  for (;;) {
    if (text.empty() || text[0] != pascal::kQuote) return std::nullopt;
    const std::size_t end = StringEnd(text, 0);
    if (end == std::string_view::npos) return std::nullopt;
    // The closing quote at end - 1 is left out, and the second of two quotes is skipped once the
    // first is copied: 'it''s' gives it's.
    for (std::size_t i = 1; i + 1 < end; ++i) {
      out += text[i];
      if (text[i] == pascal::kQuote) ++i;
    }
    text = Trimmed(text.substr(end));
    if (text.empty()) return out;
    // Only a + may stand between two strings, and another string must follow it: 'a' + 'b' gives
    // ab, while 'a' + gives none.
    if (text[0] != '+') return std::nullopt;
    text = Trimmed(text.substr(1));
  }
}

std::optional<std::string> ReadUnfinishedQuoted(std::string_view text) {
  text = Trimmed(text);
  const std::size_t last = text.rfind(pascal::kQuote);
  // A last quote at 0 is also the first one, so there is no text between two quotes to return.
  if (text.empty() || text[0] != pascal::kQuote || last == 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < last; ++i) {
    out += text[i];
    // A lone quote stays as text: 'don't' gives don't. The test against last keeps a quote just
    // before the final one from being paired with it.
    if (text[i] == pascal::kQuote && i + 1 < last && text[i + 1] == pascal::kQuote) ++i;
  }
  return out;
}

std::vector<PascalEvent> PascalReader::Line(int number, std::string_view text) {
  std::vector<PascalEvent> out;
  line_ = number;
  first_on_line_ = true;
  // A line that reaches the limit counts as cut, since its length alone cannot tell whether more
  // followed.
  const bool cut = text.size() >= kMaxLine;
  bool spaced = true, unclosed = false;
  for (std::size_t i = 0; i < text.size();) {
    // Inside a comment only its own end mark counts, so quotes and the other kind of bracket are
    // passed over. A comment still open at the line's end carries on into the next through
    // comment_end_.
    if (comment_end_ != 0) {
      const bool brace = comment_end_ == '}';
      const std::size_t end = brace ? text.find('}', i) : text.find("*)", i);
      if (end == std::string_view::npos) break;
      i = end + (brace ? 1 : 2);
      comment_end_ = 0;
      // A comment parts two words as a blank does; this keeps them apart in the argument text.
      spaced = true;
      continue;
    }
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      spaced = true;
      ++i;
      continue;
    }
    if (c == '{') {
      comment_end_ = '}';
      ++i;
      continue;
    }
    if (c == '(' && next == '*') {
      comment_end_ = ')';
      i += 2;
      continue;
    }
    if (c == '/' && next == '/') break;
    std::size_t end = i + 1;
    Token::Type type = Token::Type::kSymbol;
    if (c == pascal::kQuote) {
      type = Token::Type::kString;
      end = StringEnd(text, i);
      if (end == std::string_view::npos) {
        unclosed = true;
        // A string left open in a call is first tried as the text of its last argument. If that
        // works, the rest of the line has been used up, and the note to finish the line still
        // follows the call's event below.
        if (state_ == State::kInArgs && !cut && TakeUnfinished(text.substr(i), out)) break;
        end = text.size();
      }
    } else if (IsNameStart(c)) {
      type = Token::Type::kWord;
      while (end < text.size() && IsNameChar(text[end])) ++end;
    } else if (IsNameChar(c) || c == '#' || c == '$') {
      // A token that starts with # counts as string text and one that starts with a digit or $ as
      // neither word nor symbol, so neither can be taken for a keyword or a call's name.
      type = c == '#' ? Token::Type::kString : Token::Type::kOther;
      while (end < text.size() && (IsNameChar(text[end]) || text[end] == '.' || text[end] == '$'))
        ++end;
    } else if ((c == ':' || c == '<' || c == '>') && (next == '=' || (c == '<' && next == '>'))) {
      // Two-character symbols stay whole: a := split in two would look like a label's colon, after
      // which a statement may start.
      end = i + 2;
    }
    Feed({type, text.substr(i, end - i), spaced}, out);
    spaced = false;
    first_on_line_ = false;
    i = end;
  }
  if (cut && state_ == State::kInArgs) {
    EndCutCall(unclosed, out);
  } else if (unclosed) {
    out.push_back({PascalEvent::Kind::kToFinish,
                   number,
                   {},
                   "a string does not close: a quote inside a text is written '' in Pascal"});
  }
  return out;
}

std::vector<PascalEvent> PascalReader::Finish() {
  std::vector<PascalEvent> out;
  if (state_ == State::kInArgs) {
    NotUnderstood("the call's brackets do not close before the end of the file", out);
  } else if (state_ == State::kAfterName) {
    // A name at the very end of the file still waits for the token that decides what it is. A
    // made-up ";" settles it, so a final ClrScr is reported.
    Feed({Token::Type::kSymbol, ";", false}, out);
  }
  return out;
}

// Takes one token according to state_. A call's name is not yet a call: the next token decides
// whether it is a variable, opens an argument list or stands alone. Once inside the arguments,
// tokens are joined back into text until the brackets balance.
void PascalReader::Feed(const Token& token, std::vector<PascalEvent>& out) {
  const bool symbol = token.type == Token::Type::kSymbol;
  switch (state_) {
    case State::kStatement:
      StartOfStatement(token, out);
      return;
    case State::kAfterHeading:
      state_ = State::kStatement;
      if (token.type == Token::Type::kWord) {
        Heading(AsciiUpper(token.text), out);
        statement_start_ = false;
        return;
      }
      StartOfStatement(token, out);
      return;
    case State::kAfterName:
      // Assigned (in Pascal, or as a dBASE line copied), indexed or a
      // record's field: a variable of the call's name.
      if (symbol && (token.text == ":=" || token.text == "=" || token.text == "[" ||
                     token.text == "." || token.text == "^")) {
        state_ = State::kStatement;
        return;
      }
      if (symbol && token.text[0] == pascal::kOpen) {
        state_ = State::kInArgs;
        depth_ = 1;
        arg_.clear();
        call_.args.clear();
        return;
      }
      state_ = State::kStatement;
      if (kCalls[name_].args == 0) {
        out.push_back({PascalEvent::Kind::kCall, call_line_, {kCalls[name_].kind, {}, false}, {}});
      } else {
        NotUnderstood(std::string(kCalls[name_].name) + " without its arguments", out);
      }
      // The token that showed there is no argument list belongs to what follows, so it is read
      // again as part of a statement; a ";" here lets the next call start.
      StartOfStatement(token, out);
      return;
    case State::kInArgs:
      break;
  }
  if (symbol) {
    const char c = token.text[0];
    // A ";" at any depth ends the call, so that one missing bracket does not swallow the
    // statements after it. One inside a string arrives as part of a string token and does not
    // count.
    if (c == pascal::kStatementEnd) {
      NotUnderstood("the call's brackets do not close before its \";\"", out);
      // The ";" is used up here and never reaches StartOfStatement, so the start of the next
      // statement is set by hand.
      statement_start_ = true;
      return;
    }
    if (c == '(' || c == '[') ++depth_;
    if ((c == ')' || c == ']') && --depth_ == 0) {
      EndCall(out);
      return;
    }
    // Commas inside inner brackets belong to the argument: Max(1,2) stays one argument because its
    // comma comes at depth 2.
    if (c == ',' && depth_ == 1) {
      call_.args.emplace_back(Trimmed(arg_));
      arg_.clear();
      return;
    }
  }
  // Any run of blanks, comments or line ends between tokens becomes one space, and none is put
  // before an argument's first token.
  if (token.spaced && !arg_.empty()) arg_ += ' ';
  arg_.append(token.text);
  if (arg_.size() + call_.args.size() * 8 > kMaxCall) NotUnderstood("the call is too long", out);
}

// Keeps blocks_ in step with the words that open a block and with "end". Only begin is marked 'b',
// so the end of an outermost record or case is not taken for the end of a routine's body.
void PascalReader::Block(std::string_view word, std::vector<PascalEvent>& out) {
  constexpr std::size_t kMaxBlocks = 64;
  const bool opens = AnyOf(word, {"begin", "case", "record", "try", "asm"});
  if (opens) {
    if (blocks_.size() < kMaxBlocks) {
      blocks_.push_back(SameWord(word, "begin") ? 'b' : 'o');
    } else {
      // Blocks past the limit are only counted, so that each "end" still meets its own opening
      // word and the stored ones stay matched.
      ++blocks_beyond_;
    }
    return;
  }
  if (!SameWord(word, "end")) return;
  if (blocks_beyond_ > 0) {
    --blocks_beyond_;
    return;
  }
  if (blocks_.empty()) return;
  // A nested routine's body comes before the begin of the one around it, so its own begin is
  // outermost too and its end is seen here as a body's.
  const bool body = blocks_.back() == 'b' && blocks_.size() == 1;
  blocks_.pop_back();
  if (body) RoutineEnd(out);
}

void PascalReader::Heading(std::string name, std::vector<PascalEvent>& out) {
  constexpr std::size_t kMaxRoutines = 64;
  // Routines still not marked as Pascal's are dropped first, as no "end" will come to remove them.
  while (routines_beyond_ == 0 && !routines_.empty() && !routines_.back().pascal)
    routines_.pop_back();
  if (routines_.size() < kMaxRoutines) {
    routines_.push_back({name, false});
  } else {
    ++routines_beyond_;
  }
  heading_line_ = line_;
  out.push_back({PascalEvent::Kind::kHeading, line_, {}, std::move(name)});
}

void PascalReader::RoutineEnd(std::vector<PascalEvent>& out) {
  if (routines_beyond_ > 0) {
    --routines_beyond_;
  } else if (!routines_.empty()) {
    routines_.pop_back();
  }
  // The name is taken after the pop, so it is the enclosing routine's and not that of the one just
  // ended.
  out.push_back(
      {PascalEvent::Kind::kBodyEnd, line_, {}, routines_.empty() ? "" : routines_.back().name});
}

void PascalReader::StartOfStatement(const Token& token, std::vector<PascalEvent>& out) {
  // Both flags are needed: statement_start_ carries over from the token before, perhaps on an
  // earlier line, while first_on_line_ lets a call follow a line that ended without a ";".
  const bool at_start = statement_start_ || first_on_line_;
  statement_start_ = false;
  if (token.type == Token::Type::kWord) {
    Block(token.text, out);
    // kestrel copies a dBASE heading through as it stands: "PROC Calc".
    const bool dbase_heading = first_on_line_ && (dbase::IsKeyword(token.text, "PROCEDURE") ||
                                                  dbase::IsKeyword(token.text, "FUNCTION"));
    if (dbase_heading ||
        AnyOf(token.text, {"procedure", "function", "constructor", "destructor"})) {
      state_ = State::kAfterHeading;
      return;
    }
    // A declaration without a body here: the enclosing routine goes on.
    if (at_start && blocks_.empty() && (!routines_.empty() || routines_beyond_ > 0) &&
        AnyOf(token.text, {"forward", "external"})) {
      RoutineEnd(out);
      return;
    }
    // A call's name in the middle of a statement, as on the right of an assignment, is left alone.
    if (at_start) {
      for (std::size_t i = 0; i < std::size(kCalls); ++i) {
        if (!SameWord(token.text, kCalls[i].name)) continue;
        name_ = i;
        call_line_ = line_;
        call_ = PascalCall{kCalls[i].kind, {}, false};
        state_ = State::kAfterName;
        return;
      }
    }
    statement_start_ = AnyOf(token.text, {"begin", "then", "else", "do", "repeat", "try", "finally",
                                          "except", "otherwise"});
  } else if (token.type == Token::Type::kSymbol) {
    statement_start_ = token.text == ";" || token.text == ":";
    // A ";" on the heading's own line marks the newest routine as Pascal's, and from then on the
    // next heading nests inside it.
    if (token.text == ";" && line_ == heading_line_ && routines_beyond_ == 0 && !routines_.empty())
      routines_.back().pascal = true;
  }
}

void PascalReader::EndCall(std::vector<PascalEvent>& out) {
  state_ = State::kStatement;
  // Empty brackets count as no arguments rather than one empty one, while an empty argument after
  // a comma is kept, so the count in the message matches what was written.
  if (!Trimmed(arg_).empty() || !call_.args.empty()) call_.args.emplace_back(Trimmed(arg_));
  arg_.clear();
  const CallName& name = kCalls[name_];
  if (call_.args.size() != name.args) {
    NotUnderstood(std::string(name.name) + " takes " + std::to_string(name.args) +
                      " arguments, here " + std::to_string(call_.args.size()),
                  out);
    return;
  }
  out.push_back({PascalEvent::Kind::kCall, call_line_, std::move(call_), {}});
  call_ = PascalCall{};
}

void PascalReader::NotUnderstood(std::string why, std::vector<PascalEvent>& out) {
  // Back to reading statements at once, so whatever follows the failed call on the same line is
  // still looked at.
  state_ = State::kStatement;
  arg_.clear();
  // The event names the call, without arguments.
  out.push_back({PascalEvent::Kind::kNotUnderstood,
                 call_line_,
                 {kCalls[name_].kind, {}, false},
                 "not understood: " + why + "; drawn nowhere"});
  call_ = PascalCall{};
}

void PascalReader::EndCutCall(bool in_string, std::vector<PascalEvent>& out) {
  // The string the cut left open is closed where the line ends.
  if (in_string) arg_ += pascal::kQuote;
  // Set before EndCall, which moves call_ into its event.
  call_.cut = true;
  const int line = call_line_;
  const std::size_t before = out.size();
  EndCall(out);
  const std::string cut =
      "the line is cut at " + std::to_string(kMaxLine) + " characters before the call closes";
  // A cut call often lacks arguments, and EndCall then blames their number. The cut is the real
  // cause, so it replaces that text, and the flag is set again because NotUnderstood builds its
  // event without it.
  if (out.size() > before && out.back().kind == PascalEvent::Kind::kNotUnderstood) {
    out.back().call.cut = true;
    out.back().text = "not understood: " + cut + "; drawn nowhere";
  } else {
    out.push_back({PascalEvent::Kind::kToFinish, line, {}, cut + ": read up to the cut"});
  }
}

bool PascalReader::TakeUnfinished(std::string_view rest, std::vector<PascalEvent>& out) {
  // The string is the last argument, as the translator writes a SAY's text:
  // it runs to the line's last bracket.
  static_assert(pascal::kAtArgs.text.value + 1 == pascal::kAtArgs.count,
                "an AT's text is its last argument");
  const std::size_t close = rest.rfind(')');
  if (close == std::string_view::npos) return false;
  // For 'don't go') the argument already holds 'don't go when the last quote opens a string that
  // never closes. Adding what stands before the bracket, here that quote, gives 'don't go', which
  // ReadUnfinishedQuoted turns into don't go.
  arg_.append(rest.substr(0, close));
  call_.unfinished = true;
  depth_ = 0;
  EndCall(out);
  return true;
}

}  // namespace kestrel::screens
