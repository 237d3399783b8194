// The output file: lines collected in a large buffer and written when it is
// full, on Flush and on Close. After a failed write the rest of the buffer is
// dropped, so the file holds exactly the bytes that reached it, and the line
// whose bytes did not all reach it is worked out from them: the line at
// which a run writing line by line would have stopped.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "translate/line.h"

namespace kestrel {

class OutputFile {
 public:
  static constexpr std::size_t kDefaultBuffer = 1 << 20;

  OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size = kDefaultBuffer);

  // The text and CR LF, as line `line` of the run (0 for the header).
  // Returns 0 or the failure number of a write.
  [[nodiscard]] uint16_t WriteLine(std::string_view text, int64_t line = 0) {
    if (text.size() + 2 > static_cast<std::size_t>(end_ - next_)) {
      if (uint16_t err = BufferFull(line)) return err;
    }
    if (line == 0) ++header_lines_;
    if (!text.empty()) std::memcpy(next_, text.data(), text.size());
    std::memcpy(next_ + text.size(), "\r\n", 2);
    next_ += text.size() + 2;
    return 0;
  }
  // Room for the next line: kLineRoom bytes to build it in, and CommitLine
  // then takes its first n bytes as the line. In the buffer itself while it
  // has space for any line, so that the line is not copied again; near its
  // end a spare buffer, and the line then goes the way of WriteLine.
  char* LineRoom() { return next_ <= last_room_ ? next_ : spare_; }
  [[nodiscard]] uint16_t CommitLine(std::size_t n, int64_t line) {
    if (next_ > last_room_) return WriteLine(std::string_view(spare_, n), line);
    std::memcpy(next_ + n, "\r\n", 2);
    next_ += n + 2;
    return 0;
  }
  // Everything collected reaches the file, or the first failure is returned.
  [[nodiscard]] uint16_t Flush();
  // Flushes, then closes; the handle is closed either way.
  [[nodiscard]] uint16_t Close();
  bool is_open() const { return open_; }
  // After a failed write: the line whose bytes did not all reach the file
  // (0 for a line of the header). A run writing line by line would have
  // stopped there.
  std::optional<int64_t> failed_line() const { return failed_line_; }

 private:
  [[nodiscard]] uint16_t BufferFull(int64_t line);
  // Flush, with the number among all lines written of the line that comes
  // next, which a full buffer knows without counting its lines.
  [[nodiscard]] uint16_t WriteOut(int64_t next_first);
  // `first` is the number among all lines written (header lines included)
  // of the first line that goes into the buffer.
  void Reset(int64_t first);
  // Notes the failure of a write of the buffer, of which `written` bytes
  // reached the file.
  void NoteFailure(std::size_t written);

  FileSystem& fs_;
  FileHandle handle_;
  std::vector<char> buf_;
  char* next_;       // where the next line goes
  char* last_room_;  // the last place that has space for any line and CR LF
  char* end_;
  char spare_[kLineRoom];
  int64_t first_ = 0;  // the first line of the buffer, as in Reset
  int64_t header_lines_ = 0;
  std::optional<int64_t> failed_line_;
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace kestrel
