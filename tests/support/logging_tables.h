// A table layer that never fails and answers every field number with fixed
// values, and writes down each call: two translators given the same lines
// must make the same calls in the same order.
#pragma once

#include <string>

#include "translate/table_layer.h"

namespace kestrel::testing {

class LoggingTables final : public TableLayer {
 public:
  std::string log;

  void Use(std::string_view name) override { log += "Use(" + std::string(name) + ")"; }
  uint8_t FieldNo(std::string_view name) override {
    log += "FieldNo(" + std::string(name) + ")";
    return static_cast<uint8_t>(name.size() % 7);
  }
  char FieldType(uint8_t n) override {
    log += "FieldType";
    return "CNNDLFM"[n % 7];
  }
  uint8_t FieldLen(uint8_t n) override {
    log += "FieldLen";
    return static_cast<uint8_t>(n * 37);
  }
  uint8_t FieldDec(uint8_t n) override {
    log += "FieldDec";
    return static_cast<uint8_t>(n % 3);
  }
};

}  // namespace kestrel::testing
