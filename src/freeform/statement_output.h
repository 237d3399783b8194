// What one statement of the table of calls becomes: its call, or nothing
// when the statement is left whole for hand; the clauses the call cannot
// carry, as written; and every reason it is left for hand.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

}  // namespace kestrel::freeform
