/*
 * Empties the line buffer into the file handle and closes it, returning the number of a failed
 * write once; later flushes drop their bytes and return 0.
 */
#include "driver/output_file.h"

namespace kestrel {

OutputFile::OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size)
    : fs_(fs), handle_(handle), buf_(buffer_size < 512 ? 512 : buffer_size),
      next_(buf_.data()), last_room_(buf_.data() + buf_.size() - (kLineRoom + 2)),
      end_(buf_.data() + buf_.size()) {}

uint16_t OutputFile::Flush() {
  const std::size_t used = static_cast<std::size_t>(next_ - buf_.data());
  next_ = buf_.data();  // written now, or dropped after an earlier failure
  if (failed_ || used == 0) return 0;
  std::size_t written = 0;
  uint16_t err = fs_.Write(handle_, buf_.data(), used, &written);
  if (err != 0) failed_ = true;
  return err;
}

uint16_t OutputFile::Close() {
  // A repeated Close returns 0 and leaves the handle alone.
  if (!open_) return 0;
  uint16_t err = Flush();
  open_ = false;
  uint16_t close_err = fs_.Close(handle_);
  // When both fail, the flush's number wins.
  return err != 0 ? err : close_err;
}

}  // namespace kestrel
