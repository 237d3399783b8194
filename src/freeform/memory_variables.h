// The memory variables of a program as far as a translation can know them:
// the type and width of the literal last stored in each. A later store of
// anything but a literal makes the variable's type unknown again.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/literals.h"

namespace kestrel::freeform {

class MemoryVariables {
 public:
  // So that a program of any length keeps bounded memory: past this many
  // names, a new one is not remembered (its GETs are left for hand).
  static constexpr std::size_t kMaxVariables = 4096;

  void Store(const std::vector<std::string>& names,
             const std::optional<dbase::LiteralValue>& value);
  void Store(std::string_view name, const std::optional<dbase::LiteralValue>& value);
  // The literal last stored in `name` (compared as dBASE compares names);
  // null when none is known.
  const dbase::LiteralValue* Find(std::string_view name) const;

 private:
  // A name as dBASE compares it (its first ten characters, blanks after
  // them dropped, in upper case) packed in two words, with its length: a
  // look-up builds no string.
  struct Key {
    uint64_t low = 0, high = 0;
    auto operator<=>(const Key&) const = default;
  };
  static Key KeyOf(std::string_view name);

  std::map<Key, dbase::LiteralValue> known_;
};

}  // namespace kestrel::freeform
