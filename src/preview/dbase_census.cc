/*
 * Compares the screen statements of a dBASE program with the Pascal calls translated from them,
 * and counts how they came out. Lines go in pairs to two readers; the calls wait in pending_ until
 * the program reader completes a statement, and Weigh then judges them together and empties the
 * list. Line and Finish also return the judgement with its reasons, while Count only adds to the
 * totals. Lines must come in order, with Finish last, since the readers carry state from line to
 * line.
 */
#include "preview/dbase_census.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "preview/pascal_constants.h"
#include "translate/line.h"
#include "translate/pascal_text.h"

namespace kestrel::screens {

using dbase::DbaseStatement;
using dbase::StatementKind;

namespace {

std::string Place(DbasePlace place) {
  return "row " + std::to_string(place.row) + ", column " + std::to_string(place.col);
}

// Whether `text` is what the translator writes for a SAY's expression:
// its double quotes made single.
bool QuotedAsPascal(std::string_view text, std::string_view source) {
  // Quotes are exchanged one for one, so a difference in length already settles it; "Name" in
  // double quotes matches 'Name' in single ones.
  if (text.size() != source.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != (source[i] == '"' ? pascal::kQuote : source[i])) return false;
  }
  return true;
}

// A field's name without the alias of its table ("orders->orderno"), as
// the call names it.
std::string_view WithoutAlias(std::string_view variable) {
  // Cuts at the first arrow; a name without one comes back as it is.
  const std::size_t arrow = variable.find("->");
  return arrow == std::string_view::npos ? variable : dbase::Trim(variable.substr(arrow + 2));
}

// The call that draws what the statement draws. A SAY with a GET may also
// be a SayGet with the SAY as its prompt (the free-form translation's).
CallKind ExpectedKind(const DbaseStatement& s, CallKind written) {
  switch (s.kind) {
    case StatementKind::kBox:
    case StatementKind::kFrame:
    case StatementKind::kClearArea:
    case StatementKind::kClearRow:
      return CallKind::kBox;
    case StatementKind::kGet:
      return CallKind::kSayGet;
    default:
      // A SAY with a GET that was written as anything but a SayGet is expected as an AT, and
      // JudgeTranslation then reports the GET as kept in its text.
      return s.get && written == CallKind::kSayGet ? CallKind::kSayGet : CallKind::kAt;
  }
}

// The bottom right corner a framing or clearing statement reaches: the one
// written, else the end of its row (@ r,c) or the screen's corner.
std::optional<DbasePlace> FarCorner(const DbaseStatement& s) {
  if (s.has_corner) return s.corner();
  // Reads the place unchecked, so the statement must be placed, as JudgeTranslation makes sure
  // first. Rows and columns count from 0 here: @ 5,10 reaches row 5, column 79.
  if (s.kind == StatementKind::kClearRow) return DbasePlace{s.place()->row, 79};
  return DbasePlace{24, 79};
}

// The style a Box must name for a frame or a cleared area.
const pascal::FrameStyle& StyleFor(const DbaseStatement& s) {
  // The result refers into kFrameStyles itself, which lets the caller compare styles by address.
  if (s.kind == StatementKind::kFrame) return pascal::kFrameStyles[s.double_line ? 1 : 0];
  return pascal::kFrameStyles[2];
}

Verdict JudgeBox(const DbaseStatement& s, const PascalCall& call) {
  const std::string_view style_name = CallArg(call, pascal::kBoxArgs.style);
  const pascal::FrameStyle* style = FrameStyleNamed(style_name);
  // The first eight characters are the border and the ninth the fill. A shorter string is compared
  // only as far as it goes: four characters against the style's first four, and an empty one
  // agrees with any known style.
  const std::string frame = s.frame.substr(0, 8);
  if (!s.frame_literal || !style || frame != style->glyphs.substr(0, frame.size())) {
    return {Placement::kDrawnOtherwise,
            "Box draws the frame of style " + std::string(style_name) + ", not the BOX string"};
  }
  // Reached only when the border agrees, so a wrong border is reported before a lost fill. A blank
  // ninth character counts as no fill.
  if (s.frame.size() > 8 && s.frame[8] != ' ') {
    return {Placement::kFillDropped, "the frame's fill is not carried by Box"};
  }
  return {Placement::kSamePlace, {}};
}

}  // namespace

// The tests run from coarse to fine, and the first that fails gives the verdict: place known, call
// present, call readable, right kind, right position, then corner, style, text or field. The later
// tests rely on the earlier ones, such as the place that is read without a check further on.
Verdict JudgeTranslation(const DbaseStatement& s, const std::vector<PascalCall>& calls) {
  if (!s.placed()) return {Placement::kNotPlaced, "its position is not a number dBASE knows here"};
  const PascalCall* call = nullptr;
  for (const PascalCall& c : calls) {
    // Clearing the screen and reading the GETs draw nothing for an @ statement, so they are passed
    // over; the first other call is the one judged.
    if (c.kind != CallKind::kClrScr && c.kind != CallKind::kReadGets) {
      call = &c;
      break;
    }
  }
  if (call == nullptr) return {Placement::kByHand, "not translated: to finish by hand"};
  // Tested before the arguments are read, because a call that never closes may lack some of them.
  if (call->cut) {
    return {Placement::kDrawnOtherwise, "kestrel's line is cut at " + std::to_string(kMaxLine) +
                                            " characters before the call closes"};
  }
  const std::optional<ScreenPlace> at = CallPlace(*call);
  if (!at) return {Placement::kDrawnOtherwise, "translated into a call that cannot be read"};
  const CallKind expected = ExpectedKind(s, call->kind);
  if (call->kind != expected) {
    return {Placement::kDrawnOtherwise, "translated into another call"};
  }
  // Both positions are compared in dBASE's numbering, which is also the one the message shows.
  const DbasePlace placed = InDbase(*at);
  if (placed != *s.place()) {
    return {Placement::kElsewhere,
            "kestrel placed it at " + Place(placed) + ", dBASE at " + Place(*s.place())};
  }
  if (expected == CallKind::kBox) {
    const std::optional<ScreenPlace> corner =
        ReadPlace(*call, pascal::kBoxArgs.right, pascal::kBoxArgs.bottom);
    // An unreadable corner counts as a wrong one.
    if (!corner || InDbase(*corner) != *FarCorner(s)) {
      return {Placement::kElsewhere, "kestrel put the frame's other corner elsewhere"};
    }
    if (s.kind == StatementKind::kBox) return JudgeBox(s, *call);
    const pascal::FrameStyle& style = StyleFor(s);
    // Compares addresses within the style table; a name that is not in it differs as well.
    if (FrameStyleNamed(CallArg(*call, pascal::kBoxArgs.style)) != &style) {
      return {Placement::kDrawnOtherwise,
              "Box draws another frame than " + std::string(style.name)};
    }
    return {Placement::kSamePlace, {}};
  }
  if (expected == CallKind::kAt) {
    // Tested before the text, so from here on the statement is a SAY alone and s.say can be read.
    if (s.get) return {Placement::kDrawnOtherwise, "the GET is kept inside the AT text"};
    const std::string_view text = CallArg(*call, pascal::kAtArgs.text);
    // As written, or a constant as its PICTURE and FUNCTION show it.
    if (!QuotedAsPascal(text, s.say->source) &&
        !(s.say->shown && PascalConstantText(text) == s.say->shown)) {
      return {Placement::kDrawnOtherwise, "AT shows more than the SAY: its clauses are kept"};
    }
  }
  if (expected == CallKind::kSayGet) {
    // dBASE tells names apart by their first ten letters, as the
    // translator writes them.
    constexpr std::size_t kNameLetters = 10;
    // Letter case, the call's field prefix and the table's alias are set aside before comparing.
    // CUSTOMERNAME and customernam2 agree, as both begin with CUSTOMERNA.
    const std::string field = WithoutFieldPrefix(CallArg(*call, pascal::kSayGetArgs.field));
    const std::string_view variable = WithoutAlias(s.get->variable);
    if (AsciiUpper(std::string_view(field).substr(0, kNameLetters)) !=
        AsciiUpper(variable.substr(0, kNameLetters))) {
      return {Placement::kDrawnOtherwise, "SayGet names the field " + field};
    }
  }
  return {Placement::kSamePlace, {}};
}

// Says why a call was not asked for by the statement, or gives an empty string when it was. Only a
// cleared screen answered by ClrScr and a READ answered by ReadGets pass; `s` is null when the
// line held no statement.
std::string UnaskedCall(const DbaseStatement* s, const PascalCall& call) {
  const bool clears = call.kind == CallKind::kClrScr;
  if (clears && s && s->kind == StatementKind::kClearScreen) return {};
  if (call.kind == CallKind::kReadGets && s && s->kind == StatementKind::kRead) return {};
  if (clears && s && s->kind == StatementKind::kClearOther) {
    return "CLEAR " + s->name + " clears nothing on the screen, but became " +
           std::string(pascal::kClrScr);
  }
  if (clears) return "became " + std::string(pascal::kClrScr) + ", which clears the screen";
  if (call.kind == CallKind::kReadGets) return "became " + std::string(pascal::kReadGets);
  const std::string_view name = call.kind == CallKind::kAt    ? pascal::kAt
                                : call.kind == CallKind::kBox ? pascal::kBox
                                                              : pascal::kSayGet;
  return "no screen statement (a comment or a copied line), but became a call of " +
         std::string(name) + " that draws";
}

void ScreenCensus::TakeCalls(std::vector<PascalEvent> events) {
  // Bounds the list while a statement stays open: calls beyond the first 64 are dropped.
  constexpr std::size_t kMaxPending = 64;
  for (PascalEvent& event : events) {
    // A call the reader cannot read is a call the translation wrote all the
    // same: judged as one without a place.
    const bool call =
        event.kind == PascalEvent::Kind::kCall || event.kind == PascalEvent::Kind::kNotUnderstood;
    if (call && pending_.size() < kMaxPending) pending_.push_back(std::move(event.call));
  }
}

std::vector<Judgement> ScreenCensus::Line(int number, std::string_view program_line,
                                          std::string_view translated_line) {
  // The calls are taken first, because the statement completed by this line is judged against
  // pending_.
  TakeCalls(calls_.Line(number, translated_line));
  return Judge(number, reader_.Line(number, program_line));
}

std::vector<Judgement> ScreenCensus::Finish() {
  TakeCalls(calls_.Finish());
  // The 0 stands as the line number only when calls are left over without a statement; a statement
  // brings its own lines.
  return Judge(0, reader_.Finish());
}

// Gives the same totals as Line without building a Judgement. Both feed the same readers and
// counters, so a line goes to one of them, not to both.
void ScreenCensus::Count(int number, std::string_view program_line,
                         std::string_view translated_line) {
  TakeCalls(calls_.Line(number, translated_line));
  const std::vector<DbaseStatement> statements = reader_.Line(number, program_line);
  if (statements.empty() && (reader_.open() || pending_.empty())) return;
  Weigh(statements.empty() ? nullptr : &statements.front(), nullptr);
}

std::vector<Judgement> ScreenCensus::Judge(int line, std::vector<DbaseStatement> statements) {
  std::vector<Judgement> out;
  // While a statement is still open its calls keep waiting: for a SAY continued over two lines,
  // the first returns nothing and the second judges the calls of both. With no statement open,
  // leftover calls are judged on their own.
  if (statements.empty() && (reader_.open() || pending_.empty())) return out;
  // Made in place: a statement is large, and each move of it costs.
  Judgement& j = out.emplace_back();
  j.first_line = j.last_line = line;
  if (!statements.empty()) {
    // Replaces the current line, since a continued statement began on an earlier one.
    j.first_line = statements.front().first_line;
    j.last_line = statements.front().last_line;
    j.statement = std::move(statements.front());
  }
  // Points at the statement already moved into the Judgement, as the one in the list has been
  // emptied.
  Weigh(j.statement ? &*j.statement : nullptr, &j);
  return out;
}

// Adds one statement, or the calls found without one, to the totals; `j` may be null when only the
// totals are wanted. An @ statement gets a verdict, and anything else has its calls checked one by
// one.
void ScreenCensus::Weigh(const DbaseStatement* s, Judgement* j) {
  if (s && s->is_at()) {
    ++count_.statements;
    Verdict verdict = JudgeTranslation(*s, pending_);
    // Indexed by the value of Placement, so the order here must follow that enumeration, and a new
    // placement needs its counter at the same position.
    long* const counts[] = {&count_.same_place, &count_.drawn_otherwise, &count_.fill_dropped,
                            &count_.elsewhere,  &count_.by_hand,         &count_.not_placed};
    ++*counts[static_cast<int>(verdict.placement)];
    if (j) j->verdict = std::move(verdict);
  } else {
    if (s && s->kind == StatementKind::kClearScreen) {
      const bool by_hand = std::none_of(pending_.begin(), pending_.end(), [](const PascalCall& c) {
        return c.kind == CallKind::kClrScr;
      });
      // A clear with no ClrScr among its calls is left to be done by hand.
      count_.clears_by_hand += by_hand ? 1 : 0;
      if (j) j->clear_by_hand = by_hand;
    }
    for (const PascalCall& call : pending_) {
      std::string why = UnaskedCall(s, call);
      // An empty reason means the statement asked for the call: a screen clear that became ClrScr
      // and ReadGets counts one unasked call, the ReadGets.
      if (why.empty()) continue;
      ++count_.unasked_calls;
      if (j) j->unasked.push_back(std::move(why));
    }
  }
  // Without this the next statement would be judged against the calls of this one.
  pending_.clear();
}

}  // namespace kestrel::screens
