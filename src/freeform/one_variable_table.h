// A table layer that answers for one variable and opens nothing, so that
// the fixed-column translation's own pieces (the type token, the Use call)
// can be written from what the free-form translation already knows.
#pragma once

#include "freeform/get_target.h"
#include "translate/table_layer.h"

namespace kestrel::freeform {

class OneVariableTable final : public TableLayer {
 public:
  explicit OneVariableTable(const GetTarget& target) : target_(target) {}
  void Use(std::string_view) override {}
  uint8_t FieldNo(std::string_view) override { return 1; }
  char FieldType(uint8_t) override { return target_.type; }
  uint8_t FieldLen(uint8_t) override { return static_cast<uint8_t>(target_.length); }
  uint8_t FieldDec(uint8_t) override { return static_cast<uint8_t>(target_.decimals); }

 private:
  const GetTarget& target_;
};

}  // namespace kestrel::freeform
