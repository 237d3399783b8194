// The kinds of line that make up nearly all of a generated program, written
// straight into the output buffer with fixed stores and one copy: lines that no
// step but the quote rule changes, comments, CLEAR and READ, and the SAY and
// BOX lines whose coordinates are two digits. The result is the one the
// steps of rule_order.h give, whose triggers and columns it tests; any other
// line is left to those steps.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "translate/final_step.h"
#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/pascal_text.h"
#include "translate/rule_order.h"

namespace kestrel::direct {

// What ConvertDirect returns for a line it leaves to the steps.
inline constexpr std::size_t kNotDirect = ~std::size_t{0};

inline char* PutBytes(char* at, const char* bytes, std::size_t n) {
  std::memcpy(at, bytes, n);
  return at + n;
}
inline char* PutBytes(char* at, std::string_view text) {
  return PutBytes(at, text.data(), text.size());
}
inline char* PutBytes(char* at, char c) {
  *at = c;
  return at + 1;
}

inline std::size_t Cut(std::size_t n) { return n < kMaxLine ? n : kMaxLine; }

// The line from 0-based offset `from` on, quoted, at `at`; its length.
inline std::size_t PutQuotedTail(const char* p, std::size_t size, std::size_t from, char* at) {
  const std::size_t n = size > from ? size - from : 0;
  CopyReplacingShort(p + from, n, at, '"', pascal::kQuote);
  return n;
}

// The coordinate of the two-digit field at `column`, or false.
inline bool FieldOfTwoDigits(const char* p, std::size_t column, char (&text)[2]) {
  return ScreenCoordOfTwoDigits(p + column - 1, text);
}

// "AT(c, r, " and the text, quoted, and ");".
inline std::size_t DirectSay(const char* p, std::size_t size, const char (&col)[2],
                             const char (&row)[2], char* room) {
  constexpr const pascal::AtArgs& args = pascal::kAtArgs;
  static_assert(pascal::WrittenInOrder(args.count, {args.col, args.row, args.text}),
                "DirectSay writes AT's arguments in their order");
  char* at = PutBytes(PutBytes(room, pascal::kAt), pascal::kOpen);
  at = PutBytes(at, col, 2);
  at = PutBytes(at, pascal::kArgSeparator);
  at = PutBytes(at, row, 2);
  at = PutBytes(at, pascal::kArgSeparator);
  at += PutQuotedTail(p, size, kSayTextColumn - 1, at);  // at most 243 bytes after 11
  PutBytes(at, pascal::kCallEnd);
  return Cut(static_cast<std::size_t>(at - room) + pascal::kCallEnd.size());
}

// A BOX line with a style; kNotDirect when a coordinate is not two digits.
inline std::size_t DirectBox(const char* p, const pascal::FrameStyle& style, char* room) {
  char left[2], top[2], right[2], bottom[2];
  if (!FieldOfTwoDigits(p, kColumnField, left) || !FieldOfTwoDigits(p, kRowField, top) ||
      !FieldOfTwoDigits(p, kRightField, right) || !FieldOfTwoDigits(p, kBottomField, bottom)) {
    return kNotDirect;
  }
  constexpr const pascal::BoxArgs& args = pascal::kBoxArgs;
  static_assert(pascal::WrittenInOrder(args.count, {args.left, args.top, args.right, args.bottom,
                                                    args.style, args.empty}),
                "DirectBox writes Box's arguments in their order");
  char* at = PutBytes(PutBytes(room, pascal::kBox), pascal::kOpen);
  at = PutBytes(at, left, 2);
  at = PutBytes(at, pascal::kArgSeparator);
  at = PutBytes(at, top, 2);
  at = PutBytes(at, pascal::kArgSeparator);
  at = PutBytes(at, right, 2);
  at = PutBytes(at, pascal::kArgSeparator);
  at = PutBytes(at, bottom, 2);
  at = PutBytes(at, pascal::kArgSeparator);
  at = PutBytes(at, style.name);
  at = PutBytes(at, pascal::kArgSeparator);
  at = PutBytes(at, pascal::kEmptyString);
  at = PutBytes(at, pascal::kCallEnd);
  return static_cast<std::size_t>(at - room);
}

// A line that steps 1 to 5 leave as it is: steps 7 and 8 when they apply
// to it, else the quote rule alone. GET lines are left to the steps. The
// quote rule changes no keyword, coordinate digit or frame character, so
// the tests are made on the line before it.
template <class Note>
inline std::size_t DirectScreenOrPlain(LineText line, char* room, Note& note) {
  const char* p = line.data();
  const std::size_t size = line.size();
  if (kBoxTrigger.Holds(line) && size >= kFrameColumn) {
    const pascal::FrameStyle* style = pascal::StyleOfFrameChar(line.At(kFrameColumn));
    if (style != nullptr) {
      note.Changed(RuleOf(kBoxTrigger));  // if DirectBox leaves the line, the steps note anew
      return DirectBox(p, *style, room);
    }
  }
  if (kSayTrigger.Holds(line)) {
    char col[2], row[2];
    if (!FieldOfTwoDigits(p, kColumnField, col) || !FieldOfTwoDigits(p, kRowField, row))
      return kNotDirect;
    note.Changed(RuleOf(kSayTrigger));
    return DirectSay(p, size, col, row, room);
  }
  if (kGetTrigger.Holds(line)) return kNotDirect;
  if constexpr (Note::kNoted) {
    if (line.view().find('"') != std::string_view::npos) note.Changed(RuleOf(kEveryLine));
  }
  return PutQuotedTail(p, size, 0, room);
}

// The steps after the comment rule see a comment's text shifted right by
// the opening brace, and none of the keywords at column 1 there.
inline constexpr std::size_t kCommentShift = pascal::kCommentOpen.size();
static_assert(kBoxTrigger.column > kCommentShift && kSayTrigger.column > kCommentShift &&
                  kGetTrigger.column > kCommentShift,
              "a screen keyword under a comment's brace lies within the comment");
static_assert(kCommentTrigger.literal.size() == 1, "a comment is known by its first character");
static_assert(pascal::kCommentOpen[0] != kSelectTrigger.literal[0] &&
                  pascal::kCommentOpen[0] != kUseTrigger.literal[0] &&
                  pascal::kCommentOpen[0] != kClearTrigger.literal[0] &&
                  pascal::kCommentOpen[0] != kReadTrigger.literal[0],
              "no keyword of steps 2 to 5 begins a comment line");

// A comment line becomes "{", the line, "}"; when none of steps 7 to 9 can
// apply to that, the quoted line between braces. (A line whose keyword may
// stand under the brace is left to the steps.)
template <class Note>
inline std::size_t DirectComment(LineText line, char* room, Note& note) {
  static_assert(kBoxTrigger.column - kCommentShift <= kLineChunk - 1,
                "the guards read within the bytes after a line");
  const unsigned box = kBoxTrigger.MayHoldShifted(line, kCommentShift);
  const unsigned say = kSayTrigger.MayHoldShifted(line, kCommentShift);
  const unsigned get = kGetTrigger.MayHoldShifted(line, kCommentShift);
  if ((box | say | get) != 0) return kNotDirect;
  note.Changed(RuleOf(kCommentTrigger));
  char* at = PutBytes(room, pascal::kCommentOpen);
  at += PutQuotedTail(line.data(), line.size(), 0, at);
  at = PutBytes(at, pascal::kCommentClose);
  return Cut(static_cast<std::size_t>(at - room));
}

// Every step of kRules as the fast path was written for it, in their order:
// its trigger, and whether the fast path writes the lines the step applies
// to (where it takes them) or leaves every one of them to the steps.
// ConvertDirect below knows exactly these: a step added to kRules, or one
// moved or given another trigger, does not build until ConvertDirect is
// made to take or leave its lines and it is listed here. (A rewrite changed
// in place is met by the equivalence tests.)
enum class FastPath { kWrites, kLeavesToSteps };
struct KnownStep {
  std::size_t column;
  std::string_view literal;
  FastPath way;
};
inline constexpr KnownStep kKnownSteps[] = {
    {1, "*", FastPath::kWrites},  // the comment, unless a screen keyword may follow
    {1, "SELECT", FastPath::kLeavesToSteps},
    {1, "USE", FastPath::kLeavesToSteps},
    {1, "CLEAR", FastPath::kWrites},
    {1, "READ", FastPath::kWrites},
    {1, "", FastPath::kWrites},      // the quotes of every line the fast path writes
    {15, "BOX", FastPath::kWrites},  // with two-digit coordinates
    {9, "SAY", FastPath::kWrites},   // with two-digit coordinates
    {9, "GET", FastPath::kLeavesToSteps},
};

// The first step of kRules that is not the one kKnownSteps lists in its
// place (the build's message shows its number), 0 when every one is.
constexpr int StepNotKnown() {
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    const Trigger& trigger = kRules[i].trigger;
    if (i >= std::size(kKnownSteps) || trigger.column != kKnownSteps[i].column ||
        trigger.literal != kKnownSteps[i].literal) {
      return kRules[i].step;
    }
  }
  return std::size(kKnownSteps) > kRules.size() ? static_cast<int>(kRules.size()) + 1 : 0;
}
inline constexpr int kStepNotKnown = StepNotKnown();
static_assert(kStepNotKnown == 0,
              "a step of kRules is not one the fast path knows (kKnownSteps): make "
              "ConvertDirect write the lines it applies to or leave them to the steps, then list "
              "it in kKnownSteps");

// The output line for `line` at `room` (kLineRoom bytes), or kNotDirect;
// `note` is told the step that gave a line written here its final form.
template <class Note>
inline std::size_t ConvertDirect(LineText line, char* room, Note& note) {
  if (line.empty()) return 0;
  // Steps 1 to 5 test column 1 onwards, each for a keyword of its own first
  // character: at most one of them can apply.
  switch (line.At(1)) {
    case kCommentTrigger.literal[0]:
      return DirectComment(line, room, note);
    case kSelectTrigger.literal[0]:
      if (kSelectTrigger.Holds(line)) return kNotDirect;
      break;
    case kUseTrigger.literal[0]:
      if (kUseTrigger.Holds(line)) return kNotDirect;
      break;
    case kClearTrigger.literal[0]:
      if (kClearTrigger.Holds(line)) {
        note.Changed(RuleOf(kClearTrigger));
        return static_cast<std::size_t>(PutBytes(room, pascal::kClrScrStatement) - room);
      }
      break;
    case kReadTrigger.literal[0]:
      if (kReadTrigger.Holds(line)) {
        note.Changed(RuleOf(kReadTrigger));
        return static_cast<std::size_t>(PutBytes(room, pascal::kReadGetsStatement) - room);
      }
      break;
    default:
      break;
  }
  return DirectScreenOrPlain(line, room, note);
}

// The way of a run, which notes no step.
inline std::size_t ConvertDirect(LineText line, char* room) {
  NoFinalStep none;
  return ConvertDirect(line, room, none);
}

}  // namespace kestrel::direct
