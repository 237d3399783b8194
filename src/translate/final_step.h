// The step that gave a line its final form, for a caller that counts lines
// by it: the last step that changed the line, the quote step (which applies
// to every line) only when it alone did, 0 when no step changed it. Both
// ways of the translator note it as they go, when asked; the run does not
// ask (NoFinalStep), and its code is that of a translator with no notes.
#pragma once

#include "translate/keyword_rules.h"
#include "translate/rule.h"

namespace kestrel {

class FinalStep {
 public:
  static constexpr bool kNoted = true;
  // `rule` rewrote the working line into something else.
  void Changed(const Rule& rule) { (rule.rewrite == RewriteQuotes ? quotes_ : last_) = rule.step; }
  int step() const { return last_ != 0 ? last_ : quotes_; }

 private:
  int last_ = 0;
  int quotes_ = 0;
};

struct NoFinalStep {
  static constexpr bool kNoted = false;
  void Changed(const Rule&) {}
};

}  // namespace kestrel
