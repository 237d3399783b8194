// Builds dBASE table files byte by byte for tests, so that each check of the
// header reader can be met by damaging one byte of a good table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::testing {

struct FieldSpec {
  std::string name;
  char type;
  uint8_t length;
  uint8_t decimals = 0;
};

// A dBASE III table (first byte 0x03) with the fields and `records` blank records.
std::string DbaseIIITable(const std::vector<FieldSpec>& fields, uint32_t records = 1,
                          uint8_t first_byte = 0x03);
// A dBASE II table (first byte 0x02).
std::string DbaseIITable(const std::vector<FieldSpec>& fields, uint16_t records = 1);

}  // namespace kestrel::testing
