// A file the survey writes (a page, the JSON lines): written beside its
// place under a name of its own and given its name only once it is whole,
// so that a failed or stopped survey leaves no part of one and an older
// file intact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace kestrel::survey {

inline constexpr std::string_view kPartSuffix = ".kestrel-part";

class WholeFile {
 public:
  WholeFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  ~WholeFile() { Abandon(); }
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  [[nodiscard]] uint16_t Open();
  // Collected, and written in large pieces.
  [[nodiscard]] uint16_t Append(std::string_view bytes);
  // Everything written, the file closed and given its name.
  [[nodiscard]] uint16_t Commit();
  // The part written so far removed; nothing when not open.
  void Abandon();
  const std::string& path() const { return path_; }
  std::string part_path() const { return path_ + std::string(kPartSuffix); }

 private:
  uint16_t Flush();

  FileSystem& fs_;
  std::string path_;
  FileHandle handle_ = -1;
  bool open_ = false;
  std::string pending_;
};

}  // namespace kestrel::survey
