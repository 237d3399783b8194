#include "freeform/memory_variables.h"

#include "platform/table/dbf_header.h"

namespace kestrel::freeform {

void MemoryVariables::Store(const std::vector<std::string>& names,
                            const std::optional<dbase::LiteralValue>& value) {
  for (const std::string& name : names) Store(name, value);
}

void MemoryVariables::Store(std::string_view name,
                            const std::optional<dbase::LiteralValue>& value) {
  const std::string key = FieldKey(name);
  if (!value) {
    known_.erase(key);
  } else if (known_.size() < kMaxVariables || known_.count(key) != 0) {
    known_[key] = *value;
  }
}

const dbase::LiteralValue* MemoryVariables::Find(std::string_view name) const {
  const auto found = known_.find(FieldKey(name));
  return found == known_.end() ? nullptr : &found->second;
}

}  // namespace kestrel::freeform
