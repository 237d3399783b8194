// The table layer: one work area holding at most one open dBASE table, with
// the lookups that GET lines need. Tables are looked for with DOS names in
// the current directory of the run. Every failure goes to the failure
// reporter with its number and message and does not come back.
#pragma once

#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/system/failure_reporter.h"
#include "platform/table/dbf_header.h"
#include "translate/table_layer.h"

namespace kestrel {

class DbfTables final : public TableLayer {
 public:
  DbfTables(FileSystem& fs, FailureReporter& failures) : fs_(fs), failures_(failures) {}

  void Use(std::string_view name) override;
  uint8_t FieldNo(std::string_view name) override;
  char FieldType(uint8_t n) override;
  uint8_t FieldLen(uint8_t n) override;
  uint8_t FieldDec(uint8_t n) override;

  // Closes the open table, if any (a USE line does it first; the exit step
  // does it for the table still open at the end).
  void Close();

  // The output of the run: a USE that leads to it, by whatever name, is
  // refused with 5, as the output's own open refuses a table.
  void KeepApartFrom(const FileInfo& output) { output_ = output; }

  bool is_open() const { return open_; }
  const std::string& path() const { return path_; }

 private:
  [[noreturn]] void Fail(uint16_t number, std::string message);
  const FieldDescriptor& Field(uint8_t n, const char* operation);

  FileSystem& fs_;
  FailureReporter& failures_;
  bool open_ = false;
  FileHandle handle_ = -1;
  std::string path_;  // the full path as the messages name it
  FileInfo output_;
  DbfHeader header_;
  std::vector<char> record_;
};

}  // namespace kestrel
