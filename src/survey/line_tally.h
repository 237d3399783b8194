// What became of each line of a program: the step of ConvertLine that gave
// it its final form, or none when it passed as it was. A line that several
// steps rewrote counts under the last of them, the quote step only when it
// alone changed the line (it runs on every line).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "translate/rule_order.h"

namespace kestrel::survey {

inline constexpr std::size_t kLineKinds = kRules.size() + 1;  // [0]: unchanged, [step]

// The name of a kind as the tables show it: the step's keyword, "*" for the
// comment step, "quotes" for the step that applies to every line,
// "unchanged" for kind 0.
std::string LineKindName(std::size_t kind);

class LineTally {
 public:
  // A line the translator wrote as `out`, with the step that gave it that
  // form (FinalStep).
  void Count(std::string_view in, std::string_view out, int step);
  const std::array<int64_t, kLineKinds>& counts() const { return counts_; }
  int64_t translated() const;  // every line some step rewrote

 private:
  std::array<int64_t, kLineKinds> counts_{};
};

// Whether the step rewrites more of a line than its quotes (the quote
// step runs on every line, and makes no call of it).
bool RewritesMore(int step);

// Every line of the counts, whatever became of it.
int64_t AllLines(const std::array<int64_t, kLineKinds>& counts);

}  // namespace kestrel::survey
