// Decoding the header of a dBASE table file, dBASE III (first byte 0x03,
// 0x83 or 0x8B) and dBASE II (0x02), from its first bytes. Every field is
// read byte by byte, little-endian; see dbf_format.md beside this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// As many bytes as a dBASE III header with 128 fields has.
inline constexpr std::size_t kHeaderReadSize = 4129;
inline constexpr std::size_t kMaxFields = 128;

struct FieldDescriptor {
  std::string name;  // as stored, up to the first NUL
  std::string key;   // the name as looked up: 10 characters, no trailing blanks, A-Z
  char type = 0;
  uint8_t length = 0;
  uint8_t decimals = 0;
};

struct DbfHeader {
  uint32_t record_count = 0;
  uint64_t record_offset = 0;  // where record 1 starts
  uint16_t record_length = 0;
  std::vector<FieldDescriptor> fields;
};

enum class HeaderVerdict {
  kOk,
  kForeign,  // wrong first byte, too short, or descriptors without an end
  kBadField  // `bad_field` names the first field with a type outside CDFLMN
};

HeaderVerdict DecodeDbfHeader(const unsigned char* bytes, std::size_t n, DbfHeader* header,
                              std::size_t* bad_field);

// Whether `bytes` begin a dBASE table by the whole check above, a field of
// a type outside CDFLMN included: a file that any dBASE program could read
// as a table, which the output of a run must never replace.
bool IsDbaseTable(const unsigned char* bytes, std::size_t n);

// The form in which field names are compared: cut to 10 characters,
// trailing blanks removed, a to z upper-cased.
std::string FieldKey(std::string_view name);

// The 1-based number of the field called `name`, 0 when there is none.
// Stored names are compared in the same form as the looked-up name, so a
// table written with lower-case names by another tool still matches.
uint8_t FieldNumber(const DbfHeader& header, std::string_view name);

// A field's length as the toolkit gives it: 8 for a date, whatever the
// header holds.
inline uint8_t FieldLength(const FieldDescriptor& field) {
  return field.type == 'D' ? 8 : field.length;
}

}  // namespace kestrel
