// A file that is written whole or not at all (a page, the JSON lines):
// written beside its place under a name of its own (its name and a suffix)
// and given its name by a rename only once it is whole, so that a failed
// write or close, a full disk or a stopped run leaves no part of it and an
// older file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "run/file_mark.h"

namespace kestrel {

inline constexpr std::string_view kPartSuffix = ".kestrel-part";

class WholeFile {
 public:
  WholeFile(FileSystem& fs, std::string path, std::string_view part_suffix = kPartSuffix)
      : fs_(fs), path_(std::move(path)), part_path_(path_ + std::string(part_suffix)) {}
  ~WholeFile() { Abandon(); }
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // The part file opened as every output is, under `guard`: a second run
  // writing the same file is kept apart (32). What stands at the file's own
  // name is replaced only where `rule` allows it (5 otherwise), looked at
  // here and again before the rename.
  [[nodiscard]] uint16_t Open(const OutputGuard& guard = {}, const Replaceable& rule = {});
  // Collected, and written in large pieces. After a failure nothing more is
  // written: every call gives that failure again.
  [[nodiscard]] uint16_t Append(std::string_view bytes);
  // Everything written, the part closed and given the file's name; after
  // any failure on the way the part is removed and the file is as it was.
  [[nodiscard]] uint16_t Commit();
  // The part written so far removed; nothing when not open.
  void Abandon();
  const std::string& path() const { return path_; }
  const std::string& part_path() const { return part_path_; }

 private:
  uint16_t Flush();

  FileSystem& fs_;
  std::string path_;
  std::string part_path_;
  FileHandle handle_ = -1;
  bool open_ = false;
  Replaceable rule_;
  uint16_t failure_ = 0;
  std::string pending_;
};

}  // namespace kestrel
