// ConvertLine on fuzzed lines, with tables on a fake disk that the input
// shapes too. Layout: a flags byte (bit 0 decimal comma, bits 1-2 layout of
// T.DBF, bits 3-4 its record count, bits 5-7 the fault armed), a field count,
// four bytes per field (name choice, type, length, decimals), two bytes that
// may cut T.DBF short, then the program, whose lines end at CR.
// Invariants: every output line is at most 255 characters and holds no
// double quote; a failure is one the table layer produces, in its form; the
// tables are never changed and no handle stays open after the exit step.
#include <map>

#include "byte_source.h"
#include "fuzz_check.h"
#include "platform/table/dbf_table.h"
#include "support/fake_file_system.h"
#include "support/recording_reporter.h"
#include "support/table_builder.h"
#include "table_failure_check.h"
#include "translate/convert_line.h"

namespace kestrel::fuzz {
namespace {

using testing::FieldSpec;

constexpr const char* kNames[] = {"NAME",       "CUSTNO",      "BALANCE",  "SINCE", "X",
                                  "TENCHARSXY", "ELEVENCHARS", "custname", "A B",   ""};
constexpr char kTypes[] = "CDFLMN";

FieldSpec ShapedField(ByteSource& in) {
  FieldSpec f;
  uint8_t name = in.Byte();
  f.name = name < 0xF0 ? kNames[name % std::size(kNames)] : in.Bytes(name & 0x0F);
  uint8_t type = in.Byte();
  f.type = type < 0xF0 ? kTypes[type % 6] : static_cast<char>(type & 0x0F ? type : 0);
  f.length = in.Byte();
  f.decimals = in.Byte();
  return f;
}

std::string ShapedTable(ByteSource& in, uint8_t flags) {
  std::vector<FieldSpec> fields(in.Byte() % 7);
  for (FieldSpec& f : fields) f = ShapedField(in);
  const uint8_t records = (flags >> 3) & 3;
  std::string table;
  switch ((flags >> 1) & 3) {
    case 0:
      table = testing::DbaseIIITable(fields, records);
      break;
    case 1:
      table = testing::DbaseIIITable(fields, records, 0x83);
      break;
    case 2:
      table = testing::DbaseIIITable(fields, records, 0x8B);
      break;
    default:
      table = testing::DbaseIITable(fields, records);
      break;
  }
  uint16_t cut = static_cast<uint16_t>(in.Byte() | (in.Byte() << 8));
  if (cut != 0) table.resize(cut % (table.size() + 1));
  return table;
}

void ArmFault(testing::FakeFileSystem& fs, uint8_t flags, uint16_t after, ArmedCodes& armed) {
  const std::string t = "/work/T.DBF";
  switch (flags >> 5) {
    case 1:
      fs.open_error[t] = armed.open = 4;
      break;
    case 2:
      fs.open_error[t] = armed.open = 152;
      break;
    case 3:
      fs.read_error[t] = armed.read;
      break;
    case 4:
      fs.read_error[t] = armed.read = 30;
      fs.read_error_after = after;
      break;
    case 5:
      fs.close_error[t] = armed.close;
      break;
    case 6:
      fs.close_error["/work/CUSTOMER.DBF"] = armed.close;
      break;
    default:
      break;
  }
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  const uint8_t flags = in.Byte();
  testing::FakeFileSystem fs;
  const std::string shaped = fuzz::ShapedTable(in, flags);
  fs.AddFile("/work/T.DBF", shaped);
  const std::string customer = testing::DbaseIIITable(
      {{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}, {"SINCE", 'D', 0}, {"CUSTNO", 'N', 5}});
  fs.AddFile("/work/CUSTOMER.DBF", customer);
  fs.AddFile("/work/RO.DBF", customer, /*writable=*/false);
  fs.AddDirectory("/work/DIR.DBF");
  fuzz::ArmedCodes armed;
  fuzz::ArmFault(fs, flags, static_cast<uint16_t>(in.Byte() * 7), armed);
  const std::map<std::string, std::string> before = {
      {"/work/T.DBF", shaped}, {"/work/CUSTOMER.DBF", customer}, {"/work/RO.DBF", customer}};

  testing::RecordingReporter reporter;
  DbfTables tables(fs, reporter);
  LineTranslator translator(tables,
                            (flags & 1) ? DecimalSeparator::kComma : DecimalSeparator::kPoint);
  const std::string program = in.Rest();
  try {
    for (std::size_t start = 0; start <= program.size();) {
      std::size_t end = program.find('\r', start);
      if (end == std::string::npos) end = program.size();
      Line out = translator.ConvertLine(Line(std::string_view(program).substr(start, end - start)));
      KESTREL_FUZZ_REQUIRE(out.size() <= kMaxLine, "an output line of at most 255 characters");
      KESTREL_FUZZ_REQUIRE(out.view().find('"') == std::string_view::npos,
                           "no double quote survives the quote rule");
      start = end + 1;
    }
  } catch (const testing::Reported& r) {
    fuzz::RequireTableFailure(r.number, r.message, tables.path(), armed);
  }
  try {
    tables.Close();
  } catch (const testing::Reported& r) {
    KESTREL_FUZZ_REQUIRE(r.number == armed.close, "only a close fails at the exit step");
    fuzz::RequireTableFailure(r.number, r.message, tables.path(), armed);
  }
  KESTREL_FUZZ_REQUIRE(fs.open_handles() == 0, "the exit step leaves no table open");
  for (const auto& [path, bytes] : before) {
    KESTREL_FUZZ_REQUIRE(fs.Contents(path) == bytes, "a table is only read");
  }
  return 0;
}
