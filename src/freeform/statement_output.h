// What one statement of the table of calls becomes: its call, or nothing
// when the statement is left whole for hand; the clauses the call cannot
// carry, as written; and every reason it is left for hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/statements.h"

namespace kestrel::freeform {

struct StatementOutput {
  std::optional<std::string> call;
  std::vector<std::string> not_carried;
  std::vector<std::string> reasons;
};

inline StatementOutput ByHand(std::string reason) {
  return {std::nullopt, {}, {std::move(reason)}};
}
inline StatementOutput Call(std::string call) { return {std::move(call), {}, {}}; }

// Keeps the clauses `call` does not carry, as written, with one reason for
// them all.
inline void NotCarried(const std::vector<const dbase::Clause*>& clauses, std::string_view call,
                       StatementOutput& out) {
  if (clauses.empty()) return;
  std::string keywords;
  for (const dbase::Clause* c : clauses) {
    out.not_carried.push_back(c->text);
    keywords += (keywords.empty() ? "" : ", ") + c->keyword;
  }
  out.reasons.push_back(std::string(call) + " does not carry " + keywords);
}

}  // namespace kestrel::freeform
