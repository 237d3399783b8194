// Finding a table file and reading its header, one way for the table layer
// of a run (which opens the table for reading and writing and reports a
// failure) and for the work areas of the free-form translation (which open
// it for reading only and hand a failure back): the same names, checks,
// numbers and messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/table/dbf_header.h"

namespace kestrel {

// A failure number (0: none) and the toolkit's message for it.
struct TableOutcome {
  uint16_t number = 0;
  std::string message;
};

// The full path a USE name leads to, as the messages name it: upper-cased,
// joined with the current directory, ".DBF" added where the last component
// has no extension.
std::string TablePath(FileSystem& fs, std::string_view name);

// The host path of the table `path` that `name` leads to: 0 or the failure
// number. A NUL in the name is looked up as the whole name, which no file
// has.
[[nodiscard]] uint16_t ResolveTable(FileSystem& fs, std::string_view name, const std::string& path,
                                    std::string* host);

// The messages of a table that cannot be opened, and closed.
std::string OpenFailureMessage(const std::string& path);
std::string CloseFailureMessage(const std::string& path);

// Reads and checks the header of the table `path` open at `handle`, then
// reads its first record whole into `record` (a blank record when it has
// none).
TableOutcome ReadTableHeader(FileSystem& fs, FileHandle handle, const std::string& path,
                             DbfHeader* header, std::vector<char>* record);

}  // namespace kestrel
