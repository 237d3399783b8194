// The output file: lines collected in a large buffer and written when it is
// full, on Flush and on Close. After a failed write the rest of the buffer is
// dropped, so the file holds exactly the bytes that reached it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/dos/file_system.h"
#include "translate/line.h"

namespace kestrel {

class OutputFile {
 public:
  static constexpr std::size_t kDefaultBuffer = 1 << 20;

  OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size = kDefaultBuffer);

  // The text and CR LF. Returns 0 or the failure number of a write.
  [[nodiscard]] uint16_t WriteLine(std::string_view text) {
    if (text.size() + 2 > static_cast<std::size_t>(end_ - next_)) {
      if (uint16_t err = Flush()) return err;
    }
    if (!text.empty()) std::memcpy(next_, text.data(), text.size());
    std::memcpy(next_ + text.size(), "\r\n", 2);
    next_ += text.size() + 2;
    return 0;
  }
  // Room for the next line: kLineRoom bytes to build it in, and CommitLine
  // then takes its first n bytes as the line. In the buffer itself while it
  // has room for any line, so that the line is not copied again; near its
  // end a spare room, and the line then goes the way of WriteLine.
  char* LineRoom() { return next_ <= last_room_ ? next_ : spare_; }
  [[nodiscard]] uint16_t CommitLine(std::size_t n) {
    if (next_ > last_room_) return WriteLine(std::string_view(spare_, n));
    std::memcpy(next_ + n, "\r\n", 2);
    next_ += n + 2;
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
  char* next_;       // where the next line goes
  char* last_room_;  // the last place that has room for any line and CR LF
  char* end_;
  char spare_[kLineRoom];
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace kestrel
