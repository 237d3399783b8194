// A table layer whose every field is the same: one type, length and
// decimals, for tests that need the translator's lookups to answer.
#pragma once

#include "translate/table_layer.h"

namespace kestrel::testing {

class FixedTables final : public TableLayer {
 public:
  FixedTables(char type, uint8_t length, uint8_t decimals)
      : type_(type), length_(length), decimals_(decimals) {}
  void Use(std::string_view) override {}
  uint8_t FieldNo(std::string_view) override { return 1; }
  char FieldType(uint8_t) override { return type_; }
  uint8_t FieldLen(uint8_t) override { return length_; }
  uint8_t FieldDec(uint8_t) override { return decimals_; }

 private:
  char type_;
  uint8_t length_, decimals_;
};

}  // namespace kestrel::testing
