// The program that names each format file (SET FORMAT TO), and the table
// it has open there: a format file draws on the table of the program that
// runs it, and run alone it stops before any table is open. The programs
// of a folder are read for it once, when its first format file is
// surveyed; any worker may ask.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace kestrel::survey {

struct FormatUse {
  // its name in the format file's folder, the first in name order; from a
  // folder above, its path from the surveyed folder
  std::string program;
  std::string table;  // as its last USE before SET FORMAT TO gives it; empty: none
};

class FormatOwners {
 public:
  explicit FormatOwners(FileSystem& fs) : fs_(fs) {}
  // Of the format file at `path` (relative to the surveyed folder, "/"
  // between folders) in `folder` (a path to open): a program of that folder
  // that names it, else the nearest folder above with a program that names
  // it by its path from there; none when none does.
  std::optional<FormatUse> Of(const std::string& folder, const std::string& path);

 private:
  using Owners = std::map<std::string, FormatUse>;  // FormatPlace from the folder -> owner
  Owners Read(const std::string& folder);

  FileSystem& fs_;
  std::mutex mutex_;
  std::map<std::string, Owners> folders_;
};

}  // namespace kestrel::survey
