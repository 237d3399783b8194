// The table layer's header reading on fuzzed file bytes. Layout: a query
// count, then per query a field number, a name length and the name, then the
// bytes of the table file. The decoder also runs on an exact-size copy of the
// bytes, so that reading one byte too far is caught.
// Invariants: Use either opens the table or fails with a number and message
// the table layer produces; which one follows from the bytes as checked
// here; an open table answers for exactly the descriptors before the first
// 0x0D, with their stored type, length (8 for D) and decimals; a field number
// outside 1..count fails with 220 and no table with 215; the file never changes.
#include <cstring>
#include <memory>

#include "byte_source.h"
#include "fuzz_check.h"
#include "platform/table/dbf_header.h"
#include "platform/table/dbf_table.h"
#include "support/fake_file_system.h"
#include "support/recording_reporter.h"
#include "table_failure_check.h"

namespace kestrel::fuzz {
namespace {

struct Query {
  uint8_t number;
  std::string name;
};

// Where the descriptors of a layout lie, and what it expects of a file.
struct Layout {
  bool known = false;
  std::size_t first = 0, size = 0, length_at = 0, dec_at = 0, max_fields = 0;
};

Layout LayoutOf(const std::string& file) {
  if (file.empty()) return {};
  switch (static_cast<unsigned char>(file[0])) {
    case 0x02:
      return {true, 8, 16, 12, 15, 32};
    case 0x03:
    case 0x83:
    case 0x8B:
      return {true, 32, 32, 16, 17, 128};
    default:
      return {};
  }
}

unsigned At(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// What Use must make of these bytes, read as far as the first 4,129: the
// number it fails with (0: it opens), and the field count when it opens.
struct Expected {
  uint16_t number = 0;
  std::size_t fields = 0;
};

Expected Expect(const std::string& file) {
  const std::string head = file.substr(0, kHeaderReadSize);
  const Layout l = LayoutOf(head);
  const bool dbase2 = l.known && At(head, 0) == 0x02;
  if (!l.known || (dbase2 ? head.size() < 521 : head.size() < 12)) return {210};
  std::size_t header_length = dbase2 ? 521 : (At(head, 8) | At(head, 9) << 8);
  if (header_length > head.size()) return {210};
  std::size_t count = 0;
  for (;; ++count) {
    std::size_t pos = l.first + count * l.size;
    if (pos >= head.size()) return {210};
    if (At(head, pos) == 0x0D) break;
    if (count == l.max_fields || pos + l.size > head.size()) return {210};
  }
  for (std::size_t i = 0; i < count; ++i) {
    char type = head[l.first + i * l.size + 11];
    if (type == 0 || std::strchr("CDFLMN", type) == nullptr) return {211};
  }
  uint32_t records = dbase2 ? (At(head, 1) | At(head, 2) << 8)
                            : (At(head, 4) | At(head, 5) << 8 | At(head, 6) << 16 |
                               static_cast<uint32_t>(At(head, 7)) << 24);
  std::size_t record_length =
      dbase2 ? (At(head, 6) | At(head, 7) << 8) : (At(head, 10) | At(head, 11) << 8);
  if (records > 0 && file.size() < header_length + record_length) return {213};
  return {0, count};
}

template <typename F>
void RequireFails(F call, uint16_t number, const std::string& message) {
  try {
    call();
  } catch (const testing::Reported& r) {
    KESTREL_FUZZ_REQUIRE(r.number == number && r.message == message, "the failure of a lookup");
    return;
  }
  KESTREL_FUZZ_REQUIRE(false, "a lookup that must fail returned");
}

void CheckOpenTable(DbfTables& tables, const std::string& file, std::size_t count,
                    const std::vector<Query>& queries) {
  const Layout l = LayoutOf(file);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = l.first + i * l.size;
    const auto n = static_cast<uint8_t>(i + 1);
    const char type = tables.FieldType(n);
    KESTREL_FUZZ_REQUIRE(type == file[at + 11], "the stored type letter");
    KESTREL_FUZZ_REQUIRE(tables.FieldLen(n) == (type == 'D' ? 8u : At(file, at + l.length_at)),
                         "the stored length, 8 for a date");
    KESTREL_FUZZ_REQUIRE(tables.FieldDec(n) == At(file, at + l.dec_at), "the stored decimals");
    std::string stored(file.data() + at, 11);
    stored.resize(std::strlen(stored.c_str()));
    uint8_t found = tables.FieldNo(stored);
    KESTREL_FUZZ_REQUIRE(found >= 1 && found <= n,
                         "a stored name finds its field or an earlier one");
  }
  for (const Query& q : queries) {
    KESTREL_FUZZ_REQUIRE(tables.FieldNo(q.name) <= count, "FieldNo names a field or none");
    if (q.number >= 1 && q.number <= count) continue;
    const std::string n = "(" + std::to_string(q.number) + ")]";
    RequireFails([&] { tables.FieldType(q.number); }, 220, "Invalid field number. [FieldType" + n);
    RequireFails([&] { tables.FieldLen(q.number); }, 220, "Invalid field number. [FieldLen" + n);
    RequireFails([&] { tables.FieldDec(q.number); }, 220, "Invalid field number. [FieldDec" + n);
  }
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  std::vector<fuzz::Query> queries(in.Byte() % 9);
  for (fuzz::Query& q : queries) {
    q.number = in.Byte();
    q.name = in.Bytes(in.Byte() % 16);
  }
  const std::string file = in.Rest();

  // The decoder itself, on exactly the bytes that Use would read.
  const std::size_t n = std::min(file.size(), kHeaderReadSize);
  auto exact = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::memcpy(exact.get(), file.data(), n);
  DbfHeader header;
  std::size_t bad = 0;
  (void)DecodeDbfHeader(exact.get(), n, &header, &bad);

  testing::FakeFileSystem fs;
  fs.AddFile("/work/T.DBF", file);
  testing::RecordingReporter reporter;
  DbfTables tables(fs, reporter);
  const fuzz::Expected expected = fuzz::Expect(file);
  try {
    tables.Use("T");
    KESTREL_FUZZ_REQUIRE(expected.number == 0, "Use opened a table that it must refuse");
  } catch (const testing::Reported& r) {
    KESTREL_FUZZ_REQUIRE(r.number == expected.number,
                         "Use failed with the number the bytes call for");
    fuzz::RequireTableFailure(r.number, r.message, tables.path(), fuzz::ArmedCodes{});
  }
  if (expected.number == 0) fuzz::CheckOpenTable(tables, file, expected.fields, queries);

  // With no table open every lookup fails with 215.
  tables.Use("");
  KESTREL_FUZZ_REQUIRE(fs.open_handles() == 0, "an empty USE closes the table");
  const std::string tail = "()]  WorkArea = 1";
  fuzz::RequireFails([&] { tables.FieldNo("X"); }, 215, "No database in use [FieldNo" + tail);
  fuzz::RequireFails([&] { tables.FieldType(1); }, 215, "No database in use [FieldType" + tail);
  fuzz::RequireFails([&] { tables.FieldLen(1); }, 215, "No database in use [FieldLen" + tail);
  fuzz::RequireFails([&] { tables.FieldDec(1); }, 215, "No database in use [FieldDec" + tail);
  KESTREL_FUZZ_REQUIRE(fs.Contents("/work/T.DBF") == file, "a table is only read");
  return 0;
}
