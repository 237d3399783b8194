/*
 * Keeps one map from packed names to the literal last stored; Store and Find both go through
 * KeyOf, so spellings that give the same key share an entry.
 */
#include "freeform/memory_variables.h"

#include <cstring>

#include "platform/ascii_case.h"

namespace kestrel::freeform {

void MemoryVariables::Store(const std::vector<std::string>& names,
                            const std::optional<dbase::LiteralValue>& value) {
  for (const std::string& name : names) Store(name, value);
}

void MemoryVariables::Store(std::string_view name,
                            const std::optional<dbase::LiteralValue>& value) {
  const Key key = KeyOf(name);
  // An unknown value removes the entry, which also frees a place under kMaxVariables; at the
  // limit, names already known can still be updated.
  if (!value) {
    known_.erase(key);
  } else if (known_.size() < kMaxVariables || known_.count(key) != 0) {
    known_[key] = *value;
  }
}

// customer_name and CUSTOMER_NO both give CUSTOMER_N, with the length 10 in the last byte; unused
// bytes stay zero so that equal names compare equal.
MemoryVariables::Key MemoryVariables::KeyOf(std::string_view name) {
  constexpr std::size_t kSignificant = 10;  // as a table's field names
  std::size_t n = name.size() < kSignificant ? name.size() : kSignificant;
  while (n > 0 && name[n - 1] == ' ') --n;
  char bytes[2 * sizeof(uint64_t)] = {};
  for (std::size_t i = 0; i < n; ++i) bytes[i] = AsciiUpper(name[i]);
  bytes[sizeof bytes - 1] = static_cast<char>(n);
  Key key;
  std::memcpy(&key.low, bytes, sizeof key.low);
  std::memcpy(&key.high, bytes + sizeof key.low, sizeof key.high);
  return key;
}

const dbase::LiteralValue* MemoryVariables::Find(std::string_view name) const {
  const auto found = known_.find(KeyOf(name));
  return found == known_.end() ? nullptr : &found->second;
}

}  // namespace kestrel::freeform
