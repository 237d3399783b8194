#include "run/output_file.h"

#include <algorithm>

namespace kestrel {

OutputFile::OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size,
                       bool write_behind)
    : fs_(fs), handle_(handle), buf_(buffer_size < 512 ? 512 : buffer_size) {
  Reset(buf_.data(), 0);
  // Without it, each buffer is written when it is full.
  if (write_behind) behind_io_ = BackgroundIo::WithSpareBuffer(fs_, behind_, buf_.size());
}

void OutputFile::Reset(char* buf, int64_t first) {
  first_ = first;
  next_ = buf;
  last_room_ = buf + buf_.size() - (kLineRoom + 2);
  end_ = buf + buf_.size();
}

// Output lines hold no CR (a CR ends an input line), so the CRs that
// reached the file count the lines that are whole in it, but for a last CR
// whose LF did not follow.
void OutputFile::NoteFailure(const char* buf, std::size_t written, int64_t first) {
  failed_ = true;
  int64_t whole = std::count(buf, buf + written, '\r');
  if (written != 0 && buf[written - 1] == '\r') --whole;
  failed_line_ = std::max<int64_t>(0, first + whole - header_lines_ + 1);
}

uint16_t OutputFile::TakeWriteBehind() {
  if (!behind_io_ || !behind_io_->busy()) return 0;
  const IoCall write = behind_io_->Wait();
  if (write.error == 0) return 0;
  NoteFailure(write.buf, write.done, behind_first_);
  failed_behind_ = true;
  return write.error;
}

uint16_t OutputFile::BufferFull(int64_t line) {
  // The header's writes are made in place, so that a failure of one ends
  // the run before its first line.
  if (line == 0) return Flush();
  if (!behind_io_) return WriteOut(line - 1 + header_lines_);
  // The earlier write comes first: its failure is the one a run without
  // write-behind would have met, at its own line.
  uint16_t err = TakeWriteBehind();
  char* const start = Filling();
  const std::size_t used = static_cast<std::size_t>(next_ - start);
  if (err == 0 && !failed_ && used != 0) {
    char* const other = start == buf_.data() ? behind_.data() : buf_.data();
    behind_first_ = first_;
    behind_io_->Post({IoCall::Kind::kWrite, handle_, start, used});
    Reset(other, line - 1 + header_lines_);
    return 0;
  }
  Reset(start, line - 1 + header_lines_);  // written, or dropped after a failure
  return err;
}

uint16_t OutputFile::Flush() {
  // Whatever comes next is the line after the last one collected.
  return WriteOut(first_ + std::count(Filling(), next_, '\r'));
}

uint16_t OutputFile::WriteOut(int64_t next_first) {
  if (uint16_t err = TakeWriteBehind()) {
    Reset(Filling(), next_first);
    return err;
  }
  char* const start = Filling();
  const std::size_t used = static_cast<std::size_t>(next_ - start);
  const int64_t first = first_;
  Reset(start, next_first);  // written now, or dropped after an earlier failure
  if (failed_ || used == 0) return 0;
  std::size_t written = 0;
  uint16_t err = fs_.Write(handle_, start, used, &written);
  if (err != 0) NoteFailure(start, written, first);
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
