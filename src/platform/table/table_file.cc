/*
 * Turns a table's name into a full path and a host path, then reads and checks the header and the
 * first record. TablePath comes first, since ResolveTable and the messages take its result. The
 * caller opens the file before ReadTableHeader, which leaves the handle open whatever the outcome.
 */
#include "platform/table/table_file.h"

#include "platform/ascii_case.h"
#include "platform/failure_numbers.h"
#include "platform/files/dos_names.h"

namespace kestrel {
namespace {

bool LastComponentHasDot(const std::string& path) {
  // Full names separate with "/" or, where the system spells them so, "\".
  std::size_t last = path.find_last_of("/\\");
  // The search starts after the last separator, so a dot in a directory's name does not count:
  // "C:\A.B\ORDERS" is searched from index 7 and has none.
  return path.find('.', last == std::string::npos ? 0 : last + 1) != std::string::npos;
}

}  // namespace

std::string TablePath(FileSystem& fs, std::string_view name) {
  std::string path = DosFullPath(fs, AsciiUpper(name));
  if (!LastComponentHasDot(path)) path += ".DBF";
  return path;
}

uint16_t ResolveTable(FileSystem& fs, std::string_view name, const std::string& path,
                      std::string* host) {
  return name.find('\0') != std::string_view::npos ? kFileNotFound : ResolveDosName(fs, path, host);
}

std::string OpenFailureMessage(const std::string& path) {
  return "Failure to open " + path + " [OpenDbf]";
}

std::string CloseFailureMessage(const std::string& path) {
  return "Failure to close " + path + " [CloseDbf]";
}

TableOutcome ReadTableHeader(FileSystem& fs, FileHandle handle, const std::string& path,
                             DbfHeader* header, std::vector<char>* record) {
  std::vector<unsigned char> bytes(kHeaderReadSize);
  std::size_t got = 0;
  uint16_t err = fs.ReadAt(handle, 0, reinterpret_cast<char*>(bytes.data()), bytes.size(), &got);
  if (err != 0) return {err, "Error reading " + path};
  std::size_t bad = 0;
  // Judged on the bytes that arrived, as a small file may not fill the buffer.
  switch (DecodeDbfHeader(bytes.data(), got, header, &bad)) {
    case HeaderVerdict::kOk:
      break;
    case HeaderVerdict::kForeign:
      return {kNotDbase, path + " is not a dBASE database."};
    case HeaderVerdict::kBadField: {
      const FieldDescriptor& f = header->fields[bad];
      return {kBadFieldType, "Field: " + f.name + " [" + std::string(1, f.type) + "] in " + path +
                                 " is not a valid field type."};
    }
  }
  // Blanks first, so a table without records still yields a record of full length.
  record->assign(header->record_length, ' ');
  // A record of no bytes is read whole without asking the disk (and without
  // handing it a buffer that does not exist).
  if (header->record_count > 0 && !record->empty()) {
    err = fs.ReadAt(handle, header->record_offset, record->data(), record->size(), &got);
    // A read that ends early without an error is a failure too: 60 bytes of a 100-byte record give
    // kEndOfFile.
    if (err == 0 && got < record->size()) err = kEndOfFile;
    if (err != 0) return {err, "File:  " + path + "  [GetDbfRecord]"};
  }
  return {};
}

}  // namespace kestrel
