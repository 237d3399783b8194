/*
 * Keeps the one table a program has in use and answers lookups about its fields. Use closes the
 * former table, opens the new one, refuses the run's output and reads the header; the field
 * methods then work from that header. Errors leave through Fail, which does not return, so the
 * code after each check can count on success.
 */
#include "platform/table/dbf_table.h"

#include <exception>

#include "platform/failure_numbers.h"
#include "platform/table/table_file.h"

namespace kestrel {

void DbfTables::Fail(uint16_t number, std::string message) {
  failures_.ReportFailure(number, message);
  std::terminate();  // a reporter that honours its contract never gets here
}

void DbfTables::Close() {
  if (!open_) return;
  // Cleared before anything can fail: a Close reached again while the failure is being reported
  // returns at once and does not close the handle twice.
  open_ = false;
  record_.clear();
  header_ = DbfHeader{};
  uint16_t err = fs_.Close(handle_);
  if (err != 0) Fail(err, CloseFailureMessage(path_));
}

void DbfTables::Use(std::string_view name) {
  Close();
  if (name.empty()) return;
  // Set only after Close, whose failure message still needs the former table's path.
  path_ = TablePath(fs_, name);
  const std::string open_message = OpenFailureMessage(path_);
  std::string host;
  uint16_t err = ResolveTable(fs_, name, path_, &host);
  if (err == 0) err = fs_.OpenReadWrite(host, &handle_);
  // Where the output's own open keeps others from writing it (Windows),
  // the table that is the output is refused as it is elsewhere.
  if (err == kSharingViolation) {
    FileInfo named;
    if (fs_.Stat(host, &named) == 0 && SameFile(named, output_)) err = kAccessDenied;
  }
  if (err != 0) Fail(err, open_message);
  // Set before the checks below, so that a Close after one of them fails still releases the
  // handle.
  open_ = true;
  FileInfo table;
  err = fs_.StatHandle(handle_, &table);
  if (err == 0 && SameFile(table, output_)) err = kAccessDenied;
  if (err != 0) Fail(err, open_message);
  const TableOutcome read = ReadTableHeader(fs_, handle_, path_, &header_, &record_);
  if (read.number != 0) Fail(read.number, read.message);
}

uint8_t DbfTables::FieldNo(std::string_view name) {
  if (!open_) Fail(kNoDatabase, "No database in use [FieldNo()]  WorkArea = 1");
  return FieldNumber(header_, name);
}

const FieldDescriptor& DbfTables::Field(uint8_t n, const char* operation) {
  if (!open_)
    Fail(kNoDatabase, std::string("No database in use [") + operation + "()]  WorkArea = 1");
  // Field numbers start at 1: with three fields, 1 to 3 pass while 0 and 4 are refused.
  if (n == 0 || n > header_.fields.size()) {
    Fail(kInvalidParameter,
         std::string("Invalid field number. [") + operation + "(" + std::to_string(n) + ")]");
  }
  return header_.fields[n - 1u];
}

char DbfTables::FieldType(uint8_t n) { return Field(n, "FieldType").type; }

uint8_t DbfTables::FieldLen(uint8_t n) { return FieldLength(Field(n, "FieldLen")); }

uint8_t DbfTables::FieldDec(uint8_t n) { return Field(n, "FieldDec").decimals; }

}  // namespace kestrel
