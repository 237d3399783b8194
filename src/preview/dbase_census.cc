#include "preview/dbase_census.h"

#include "platform/ascii_case.h"
#include "preview/frame_styles.h"

namespace kestrel::screens {
namespace {

std::string_view Arg(const PascalCall& call, std::size_t i) {
  return i < call.args.size() ? std::string_view(call.args[i]) : std::string_view();
}

std::string Place(int col, int row) {
  return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

// The call's place in dBASE's terms (from 0, row first), or none.
bool CallPlace(const PascalCall& call, int* row, int* col) {
  const auto c = ReadInteger(Arg(call, 0)), r = ReadInteger(Arg(call, 1));
  if (!c || !r) return false;
  *row = *r - 1;
  *col = *c - 1;
  return true;
}

// What the translator writes for a SAY's expression: its double quotes
// made single.
std::string QuotedAsPascal(std::string_view source) {
  std::string out(source);
  for (char& c : out) c = c == '"' ? '\'' : c;
  return out;
}

CallKind ExpectedKind(const DbaseStatement& s) {
  if (s.kind == StatementKind::kBox) return CallKind::kBox;
  if (s.kind == StatementKind::kGet) return CallKind::kSayGet;
  return CallKind::kAt;
}

Verdict JudgeBox(const DbaseStatement& s, const PascalCall& call) {
  const std::optional<std::string> style = StyleFrame(Arg(call, 4));
  const std::string frame = s.frame.substr(0, 8);
  if (!s.frame_literal || !style || frame != style->substr(0, frame.size())) {
    return {Placement::kDrawnOtherwise,
            "Box draws the frame of style " + std::string(Arg(call, 4)) + ", not the BOX string"};
  }
  if (s.frame.size() > 8 && s.frame[8] != ' ') {
    return {Placement::kFillDropped, "the frame's fill is not carried by Box"};
  }
  return {Placement::kSamePlace, {}};
}

}  // namespace

Verdict JudgeTranslation(const DbaseStatement& s, const std::vector<PascalCall>& calls) {
  if (!s.placed()) return {Placement::kNotPlaced, "its position is not a number dBASE knows here"};
  const PascalCall* call = nullptr;
  for (const PascalCall& c : calls) {
    if (c.kind != CallKind::kClrScr && c.kind != CallKind::kReadGets) {
      call = &c;
      break;
    }
  }
  if (call == nullptr) return {Placement::kByHand, "not translated: to finish by hand"};
  int row = 0, col = 0;
  if (!CallPlace(*call, &row, &col)) {
    return {Placement::kDrawnOtherwise, "translated into a call without a place"};
  }
  const CallKind expected = ExpectedKind(s);
  if (call->kind != expected) {
    return {Placement::kDrawnOtherwise, "translated into another call"};
  }
  if (row != *s.row || col != *s.col) {
    return {Placement::kElsewhere,
            "kestrel placed it at " + Place(col, row) + ", dBASE at " + Place(*s.col, *s.row)};
  }
  if (s.kind == StatementKind::kBox) {
    int right = 0, bottom = 0;
    PascalCall corner{call->kind, {std::string(Arg(*call, 2)), std::string(Arg(*call, 3))}};
    if (!CallPlace(corner, &bottom, &right) || bottom != *s.bottom || right != *s.right) {
      return {Placement::kElsewhere, "kestrel put the frame's other corner elsewhere"};
    }
    return JudgeBox(s, *call);
  }
  if (s.kind == StatementKind::kSay) {
    if (s.get) return {Placement::kDrawnOtherwise, "the GET is kept inside the AT text"};
    if (Arg(*call, 2) != QuotedAsPascal(s.say->source)) {
      return {Placement::kDrawnOtherwise, "AT shows more than the SAY: its clauses are kept"};
    }
  }
  if (s.kind == StatementKind::kGet) {
    std::string field(Arg(*call, 3));
    if (!field.empty() && field[0] == '_') field.erase(0, 1);
    if (AsciiUpper(field) != AsciiUpper(s.get->variable)) {
      return {Placement::kDrawnOtherwise, "SayGet names the field " + field};
    }
  }
  return {Placement::kSamePlace, {}};
}

std::string UnaskedCall(const DbaseStatement* s, const PascalCall& call) {
  const bool clears = call.kind == CallKind::kClrScr;
  if (clears && s && s->kind == StatementKind::kClearScreen) return {};
  if (call.kind == CallKind::kReadGets && s && s->kind == StatementKind::kRead) return {};
  if (clears && s && s->kind == StatementKind::kClearOther) {
    return "CLEAR " + s->name + " clears nothing on the screen, but became ClrScr";
  }
  if (clears) return "became ClrScr, which clears the screen";
  if (call.kind == CallKind::kReadGets) return "became ReadGets";
  return "a line that is no @ statement became a call that draws";
}

void ScreenCensus::Line(int number, std::string_view program_line,
                        std::string_view translated_line) {
  constexpr std::size_t kMaxPending = 64;
  for (PascalCall& call : calls_.Read(translated_line)) {
    if (pending_.size() < kMaxPending) pending_.push_back(std::move(call));
  }
  Judge(reader_.Line(number, program_line));
}

const ScreenCount& ScreenCensus::Finish() {
  Judge(reader_.Finish());
  return count_;
}

void ScreenCensus::Judge(const std::vector<DbaseStatement>& statements) {
  if (statements.empty() && reader_.open()) return;  // the calls wait for the statement's end
  const DbaseStatement* s = statements.empty() ? nullptr : &statements.front();
  if (s && s->is_at()) {
    ++count_.statements;
    long* const counts[] = {&count_.same_place, &count_.drawn_otherwise, &count_.fill_dropped,
                            &count_.elsewhere,  &count_.by_hand,         &count_.not_placed};
    ++*counts[static_cast<int>(JudgeTranslation(*s, pending_).placement)];
  } else {
    for (const PascalCall& call : pending_)
      count_.unasked_calls += UnaskedCall(s, call).empty() ? 0 : 1;
  }
  pending_.clear();
}

}  // namespace kestrel::screens
