#include "platform/table/dbf_table.h"

#include <exception>

#include "platform/ascii_case.h"
#include "platform/failure_numbers.h"
#include "platform/files/dos_error.h"
#include "platform/files/dos_names.h"

namespace kestrel {
namespace {

bool LastComponentHasDot(const std::string& path) {
  // Full names separate with "/" or, where the system spells them so, "\".
  std::size_t last = path.find_last_of("/\\");
  return path.find('.', last == std::string::npos ? 0 : last + 1) != std::string::npos;
}

}  // namespace

void DbfTables::Fail(uint16_t number, std::string message) {
  failures_.ReportFailure(number, message);
  std::terminate();  // a reporter that honours its contract never gets here
}

void DbfTables::Close() {
  if (!open_) return;
  open_ = false;
  record_.clear();
  header_ = DbfHeader{};
  uint16_t err = fs_.Close(handle_);
  if (err != 0) Fail(err, "Failure to close " + path_ + " [CloseDbf]");
}

void DbfTables::Use(std::string_view name) {
  Close();
  if (name.empty()) return;
  std::string upper = AsciiUpper(name);
  path_ = DosFullPath(fs_, upper);
  if (!LastComponentHasDot(path_)) path_ += ".DBF";
  const std::string open_message = "Failure to open " + path_ + " [OpenDbf]";
  std::string host;
  // A NUL in the name is looked up as the whole name, which no file has.
  uint16_t err =
      upper.find('\0') != std::string::npos ? kFileNotFound : ResolveDosName(fs_, path_, &host);
  if (err == 0) err = fs_.OpenReadWrite(host, &handle_);
  // Where the output's own open keeps others from writing it (Windows),
  // the table that is the output is refused as it is elsewhere.
  if (err == kSharingViolation) {
    FileInfo named;
    if (fs_.Stat(host, &named) == 0 && SameFile(named, output_)) err = kAccessDenied;
  }
  if (err != 0) Fail(err, open_message);
  open_ = true;
  FileInfo table;
  err = fs_.StatHandle(handle_, &table);
  if (err == 0 && SameFile(table, output_)) err = kAccessDenied;
  if (err != 0) Fail(err, open_message);

  std::vector<unsigned char> bytes(kHeaderReadSize);
  std::size_t got = 0;
  err = fs_.ReadAt(handle_, 0, reinterpret_cast<char*>(bytes.data()), bytes.size(), &got);
  if (err != 0) Fail(err, "Error reading " + path_);
  std::size_t bad = 0;
  switch (DecodeDbfHeader(bytes.data(), got, &header_, &bad)) {
    case HeaderVerdict::kOk:
      break;
    case HeaderVerdict::kForeign:
      Fail(kNotDbase, path_ + " is not a dBASE database.");
      break;
    case HeaderVerdict::kBadField: {
      const FieldDescriptor& f = header_.fields[bad];
      Fail(kBadFieldType, "Field: " + f.name + " [" + std::string(1, f.type) + "] in " + path_ +
                              " is not a valid field type.");
      break;
    }
  }

  record_.assign(header_.record_length, ' ');
  // A record of no bytes is read whole without asking the disk (and without
  // handing it a buffer that does not exist).
  if (header_.record_count > 0 && !record_.empty()) {
    err = fs_.ReadAt(handle_, header_.record_offset, record_.data(), record_.size(), &got);
    if (err == 0 && got < record_.size()) err = kEndOfFile;
    if (err != 0) Fail(err, "File:  " + path_ + "  [GetDbfRecord]");
  }
}

uint8_t DbfTables::FieldNo(std::string_view name) {
  if (!open_) Fail(kNoDatabase, "No database in use [FieldNo()]  WorkArea = 1");
  // Stored names are compared in the same form as the looked-up name, so a
  // table written with lower-case names by another tool still matches.
  std::string key = FieldKey(name);
  for (std::size_t i = 0; i < header_.fields.size(); ++i) {
    if (header_.fields[i].key == key) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

const FieldDescriptor& DbfTables::Field(uint8_t n, const char* operation) {
  if (!open_)
    Fail(kNoDatabase, std::string("No database in use [") + operation + "()]  WorkArea = 1");
  if (n == 0 || n > header_.fields.size()) {
    Fail(kInvalidParameter,
         std::string("Invalid field number. [") + operation + "(" + std::to_string(n) + ")]");
  }
  return header_.fields[n - 1u];
}

char DbfTables::FieldType(uint8_t n) { return Field(n, "FieldType").type; }

uint8_t DbfTables::FieldLen(uint8_t n) {
  const FieldDescriptor& f = Field(n, "FieldLen");
  return f.type == 'D' ? 8 : f.length;
}

uint8_t DbfTables::FieldDec(uint8_t n) { return Field(n, "FieldDec").decimals; }

}  // namespace kestrel
