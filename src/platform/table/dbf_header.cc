/*
 * Turns the first bytes of a table file into a DbfHeader and finds fields in it by name.
 * DecodeDbfHeader resets the header, lets byte 0 choose the layout decoder, and checks the field
 * types only once the whole list has been read. A refused file can therefore leave the header
 * partly filled. Each descriptor gets its lookup key while it is decoded, so a search converts
 * only the name it is given.
 */
#include "platform/table/dbf_header.h"

#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/table/little_endian.h"

namespace kestrel {
namespace {

// Bytes 0-10 of a descriptor, up to the first NUL.
std::string StoredName(const unsigned char* p) {
  std::size_t len = 0;
  while (len < 11 && p[len] != 0) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

FieldDescriptor Descriptor(const unsigned char* p, std::size_t length_at, std::size_t dec_at) {
  FieldDescriptor field;
  field.name = StoredName(p);
  field.key = FieldKey(field.name);
  field.type = static_cast<char>(p[11]);
  field.length = p[length_at];
  field.decimals = p[dec_at];
  return field;
}

constexpr unsigned char kEndOfFields = 0x0D;

HeaderVerdict DecodeDbase2(const unsigned char* b, std::size_t n, DbfHeader* h) {
  constexpr std::size_t kHeaderSize = 521, kFirst = 8, kSize = 16, kSlots = 32;
  if (n < kHeaderSize) return HeaderVerdict::kForeign;
  h->record_count = Fixed16(b + 1);
  h->record_length = Fixed16(b + 6);
  h->record_offset = kHeaderSize;
  for (std::size_t i = 0;; ++i) {
    const unsigned char* p = b + kFirst + i * kSize;
    if (*p == kEndOfFields) break;
    // The end mark is tested first, so 32 fields pass: slot 32 lies at 8 + 32 * 16 = 520, the last
    // byte the size check guarantees.
    if (i == kSlots) return HeaderVerdict::kForeign;  // byte 520 must end a full list
    h->fields.push_back(Descriptor(p, 12, 15));
  }
  return HeaderVerdict::kOk;
}

HeaderVerdict DecodeDbase3(const unsigned char* b, std::size_t n, DbfHeader* h) {
  constexpr std::size_t kFirst = 32, kSize = 32;
  if (n < 12) return HeaderVerdict::kForeign;
  uint16_t header_length = Fixed16(b + 8);
  if (header_length > n) return HeaderVerdict::kForeign;
  h->record_count = Fixed32(b + 4);
  h->record_offset = header_length;
  h->record_length = Fixed16(b + 10);
  for (std::size_t pos = kFirst;; pos += kSize) {
    if (pos >= n) return HeaderVerdict::kForeign;  // no 0x0D within the bytes read
    if (b[pos] == kEndOfFields) break;
    // A 128-field list ends at 32 + 128 * 32 = 4128, where the test above stops; only a 129th
    // descriptor is refused here.
    if (pos + kSize > n || h->fields.size() == kMaxFields) return HeaderVerdict::kForeign;
    h->fields.push_back(Descriptor(b + pos, 16, 17));
  }
  return HeaderVerdict::kOk;
}

}  // namespace

std::string FieldKey(std::string_view name) {
  std::string key(name.substr(0, 10));
  // For a name of blanks alone the search gives npos, and npos + 1 wraps to 0, so the key becomes
  // empty.
  key.erase(key.find_last_not_of(' ') + 1);
  return AsciiUpper(key);
}

uint8_t FieldNumber(const DbfHeader& header, std::string_view name) {
  const std::string key = FieldKey(name);
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    // Of fields with equal keys the first wins. The decoders' limit of 128 fields keeps the number
    // within uint8_t.
    if (header.fields[i].key == key) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

// `bad_field` is set only with kBadField, and counts from 0, unlike FieldNumber.
HeaderVerdict DecodeDbfHeader(const unsigned char* bytes, std::size_t n, DbfHeader* header,
                              std::size_t* bad_field) {
  *header = DbfHeader{};
  if (n == 0) return HeaderVerdict::kForeign;
  HeaderVerdict verdict;
  switch (bytes[0]) {
    case 0x02:
      verdict = DecodeDbase2(bytes, n, header);
      break;
    case 0x03:
    case 0x83:
    case 0x8B:
      verdict = DecodeDbase3(bytes, n, header);
      break;
    default:
      return HeaderVerdict::kForeign;
  }
  if (verdict != HeaderVerdict::kOk) return verdict;
  for (std::size_t i = 0; i < header->fields.size(); ++i) {
    // strchr also finds the string's closing NUL, so a type byte of 0 needs its own test.
    if (std::strchr("CDFLMN", header->fields[i].type) == nullptr || header->fields[i].type == 0) {
      *bad_field = i;
      return HeaderVerdict::kBadField;
    }
  }
  return HeaderVerdict::kOk;
}

// Bytes cut off inside the header give false even for a real table.
bool IsDbaseTable(const unsigned char* bytes, std::size_t n) {
  DbfHeader header;
  std::size_t bad = 0;
  return DecodeDbfHeader(bytes, n, &header, &bad) != HeaderVerdict::kForeign;
}

}  // namespace kestrel
