#include "driver/output_file.h"

namespace kestrel {

OutputFile::OutputFile(FileSystem& fs, FileHandle handle, std::size_t buffer_size)
    : fs_(fs), handle_(handle), buf_(buffer_size < 512 ? 512 : buffer_size) {}

uint16_t OutputFile::Flush() {
  if (failed_ || used_ == 0) return 0;
  std::size_t written = 0;
  uint16_t err = fs_.Write(handle_, buf_.data(), used_, &written);
  used_ = 0;
  if (err != 0) failed_ = true;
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
