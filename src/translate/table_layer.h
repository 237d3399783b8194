// What the USE and GET rules ask of the table layer, on work area 1. None of
// these returns a failure: a failing operation reports it and ends the run
// (it leaves by the run's single exit path), so the rule never goes on.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

class TableLayer {
 public:
  virtual ~TableLayer() = default;
  // Closes the open table, then opens `name` (nothing for an empty name).
  virtual void Use(std::string_view name) = 0;
  // 1-based number of the field called `name`; 0 when there is none.
  virtual uint8_t FieldNo(std::string_view name) = 0;
  virtual char FieldType(uint8_t n) = 0;
  virtual uint8_t FieldLen(uint8_t n) = 0;
  virtual uint8_t FieldDec(uint8_t n) = 0;
};

}  // namespace kestrel
