// The nine steps of ConvertLine, in the order they are tried. Every step is
// tried on every line and sees the line as the steps before it left it; a
// step that applies does not end the pipeline. The fast path for common
// lines (direct_rewrite.h) takes its guards from these same triggers.
#pragma once

#include <array>

#include "translate/keyword_rules.h"
#include "translate/rule.h"
#include "translate/screen_rules.h"
#include "translate/table_rules.h"

namespace kestrel {

inline constexpr Trigger kCommentTrigger{1, "*"};
inline constexpr Trigger kSelectTrigger{1, "SELECT"};
inline constexpr Trigger kUseTrigger{1, "USE"};
inline constexpr Trigger kClearTrigger{1, "CLEAR"};
inline constexpr Trigger kReadTrigger{1, "READ"};
inline constexpr Trigger kEveryLine{1, ""};
inline constexpr Trigger kBoxTrigger{15, "BOX"};
inline constexpr Trigger kSayTrigger{9, "SAY"};
inline constexpr Trigger kGetTrigger{9, "GET"};

inline constexpr std::array<Rule, 9> kRules = {{
    {1, kCommentTrigger, RewriteComment},  // "{", the line, "}"
    {2, kSelectTrigger, RewriteSelect},    // "Select(", columns 8 on, ");"
    {3, kUseTrigger, RewriteUse},          // a Use call; the table is opened
    {4, kClearTrigger, RewriteClear},      // "ClrScr;"
    {5, kReadTrigger, RewriteRead},        // "ReadGets;"
    {6, kEveryLine, RewriteQuotes},        // each " becomes '
    {7, kBoxTrigger, RewriteBox},          // a Box call, if column 20 is a frame
    {8, kSayTrigger, RewriteSay},          // an AT call
    {9, kGetTrigger, RewriteGet},          // a SayGet call from the open table
}};

constexpr bool StepsInOrder() {
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    if (kRules[i].step != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(StepsInOrder(), "the steps are listed in the order they are tried");

// The step of `trigger`; a trigger that is not in the table does not build.
// (Triggers, not rewrites, tell the steps apart here: two functions' addresses
// are not compared at compile time under UBSan.)
consteval const Rule& RuleOf(const Trigger& trigger) {
  for (const Rule& rule : kRules) {
    if (rule.trigger.column == trigger.column && rule.trigger.literal == trigger.literal) {
      return rule;
    }
  }
  throw "not a trigger of kRules";
}

}  // namespace kestrel
