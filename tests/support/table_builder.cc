/*
 * Lays out a zero-filled header, patches the known bytes at fixed offsets, then adds blank records
 * and an end mark. The two formats differ in the size of a field entry, 32 bytes against 16, and
 * in the header, which grows with the fields in one and is fixed in the other.
 */
#include "support/table_builder.h"

namespace kestrel::testing {
namespace {

// Low byte first: 0x0141 is stored as 41 01. Bits above the sixteenth are dropped.
void Put16(std::string& s, std::size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

uint32_t RecordLength(const std::vector<FieldSpec>& fields) {
  uint32_t len = 1;  // the deletion flag
  for (const FieldSpec& f : fields) len += f.length;
  return len;
}

}  // namespace

std::string DbaseIIITable(const std::vector<FieldSpec>& fields, uint32_t records,
                          uint8_t first_byte) {
  // Two fields give 32 + 64 + 1 = 97 bytes, the last for the 0x0D that ends the list.
  const uint32_t header_length = static_cast<uint32_t>(32 + 32 * fields.size() + 1);
  const uint32_t record_length = RecordLength(fields);
  std::string t(header_length, '\0');
  t[0] = static_cast<char>(first_byte);
  t[1] = 95;
  t[2] = 7;
  t[3] = 14;  // last update: 1995-07-14
  // The 32-bit count goes in as two halves, low half first.
  Put16(t, 4, records & 0xFFFF);
  Put16(t, 6, records >> 16);
  Put16(t, 8, header_length);
  Put16(t, 10, record_length);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::size_t at = 32 + 32 * i;
    // Replaces as many bytes as it puts in, so later offsets stay put and a short name keeps its
    // zero padding.
    t.replace(at, fields[i].name.size() < 11 ? fields[i].name.size() : 11,
              fields[i].name.substr(0, 11));
    t[at + 11] = fields[i].type;
    t[at + 16] = static_cast<char>(fields[i].length);
    t[at + 17] = static_cast<char>(fields[i].decimals);
  }
  t[header_length - 1] = 0x0D;
  t.append(static_cast<std::size_t>(record_length) * records, ' ');
  t.push_back(0x1A);
  return t;
}

std::string DbaseIITable(const std::vector<FieldSpec>& fields, uint16_t records) {
  const uint32_t record_length = RecordLength(fields);
  // 8 + 16 * 32 + 1: with all 32 entries used, the 0x0D falls on the last byte, 520.
  std::string t(521, '\0');
  t[0] = 0x02;
  Put16(t, 1, records);
  t[3] = 1;
  t[4] = 2;
  t[5] = 83;
  Put16(t, 6, record_length);
  for (std::size_t i = 0; i < fields.size() && i < 32; ++i) {
    std::size_t at = 8 + 16 * i;
    t.replace(at, fields[i].name.size() < 11 ? fields[i].name.size() : 11,
              fields[i].name.substr(0, 11));
    t[at + 11] = fields[i].type;
    t[at + 12] = static_cast<char>(fields[i].length);
    t[at + 15] = static_cast<char>(fields[i].decimals);
  }
  t[8 + 16 * (fields.size() < 32 ? fields.size() : 32)] = 0x0D;
  t.append(static_cast<std::size_t>(record_length) * records, ' ');
  t.push_back(0x1A);
  return t;
}

}  // namespace kestrel::testing
