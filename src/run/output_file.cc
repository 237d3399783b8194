#include "run/output_file.h"

#include <algorithm>

namespace kestrel {

OutputFile::OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size)
    : fs_(fs), handle_(handle), buf_(buffer_size < 512 ? 512 : buffer_size) {
  Reset(0);
}

void OutputFile::Reset(int64_t first) {
  first_ = first;
  next_ = buf_.data();
  last_room_ = buf_.data() + buf_.size() - (kLineRoom + 2);
  end_ = buf_.data() + buf_.size();
}

// Output lines hold no CR (a CR ends an input line), so the CRs that
// reached the file count the lines that are whole in it, but for a last CR
// whose LF did not follow.
void OutputFile::NoteFailure(std::size_t written) {
  failed_ = true;
  const char* const buf = buf_.data();
  int64_t whole = std::count(buf, buf + written, '\r');
  if (written != 0 && buf[written - 1] == '\r') --whole;
  failed_line_ = std::max<int64_t>(0, first_ + whole - header_lines_ + 1);
}

uint16_t OutputFile::BufferFull(int64_t line) {
  // The buffer holds the lines before this one.
  return line == 0 ? Flush() : WriteOut(line - 1 + header_lines_);
}

uint16_t OutputFile::Flush() {
  // Whatever comes next is the line after the last one collected.
  return WriteOut(first_ + std::count(buf_.data(), next_, '\r'));
}

uint16_t OutputFile::WriteOut(int64_t next_first) {
  const std::size_t used = static_cast<std::size_t>(next_ - buf_.data());
  uint16_t err = 0;
  // After an earlier failure the lines are dropped.
  if (!failed_ && used != 0) {
    std::size_t written = 0;
    err = fs_.Write(handle_, buf_.data(), used, &written);
    if (err != 0) NoteFailure(written);
  }
  Reset(next_first);
  return err;
}

uint16_t OutputFile::Close() {
  if (!open_) return 0;
  uint16_t err = Flush();
  open_ = false;
  uint16_t close_err = fs_.Close(handle_);
  return err != 0 ? err : close_err;
}

}  // namespace kestrel
