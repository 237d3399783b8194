// The output file: lines collected in a large buffer and written when it is
// full, on Flush and on Close. After a failed write the rest of the buffer is
// dropped, so the file holds exactly the bytes that reached it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/dos/file_system.h"

namespace kestrel {

class OutputFile {
 public:
  static constexpr std::size_t kDefaultBuffer = 1 << 20;

  OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size = kDefaultBuffer);

  // The text and CR LF. Returns 0 or the failure number of a write.
  // Inline: it runs once per line, and nearly always only copies.
  [[nodiscard]] uint16_t WriteLine(std::string_view text) {
    if (text.size() + 2 > buf_.size() - used_) {
      if (uint16_t err = Flush()) return err;
    }
    char* at = buf_.data() + used_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    std::memcpy(at + text.size(), "\r\n", 2);
    used_ += text.size() + 2;
    return 0;
  }
  [[nodiscard]] uint16_t Flush();
  // Flushes, then closes; the handle is given back either way.
  [[nodiscard]] uint16_t Close();
  bool is_open() const { return open_; }

 private:
  FileSystem& fs_;
  FileHandle handle_;
  std::vector<char> buf_;
  std::size_t used_ = 0;
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace kestrel
