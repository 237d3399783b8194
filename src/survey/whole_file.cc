/*
 * Collects bytes and writes them in pieces to a part file that Commit renames into place. Open
 * must succeed before Append or Commit.
 */
#include "survey/whole_file.h"

namespace kestrel::survey {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

uint16_t WholeFile::Open() {
  // Opened as every output is, so that two surveys writing one file are
  // kept apart (32).
  OpenedOutput opened;
  const uint16_t err = fs_.OpenOutput(part_path(), OutputGuard{}, &opened);
  handle_ = opened.handle;
  // Stays false after a failed Open, so Abandon does not remove a part file that another survey
  // holds.
  open_ = err == 0;
  return err;
}

uint16_t WholeFile::Flush() {
  std::size_t written = 0;
  const uint16_t err =
      pending_.empty() ? 0 : fs_.Write(handle_, pending_.data(), pending_.size(), &written);
  pending_.clear();
  return err;
}

uint16_t WholeFile::Append(std::string_view bytes) {
  pending_.append(bytes);
  return pending_.size() >= kPiece ? Flush() : 0;
}

uint16_t WholeFile::Commit() {
  uint16_t err = Flush();
  const uint16_t closed = fs_.Close(handle_);
  open_ = false;
  if (err == 0) err = closed;
  // Renamed only after a good flush and close; otherwise the part is removed and the file at path_
  // is left alone.
  if (err == 0) err = fs_.Rename(part_path(), path_);
  if (err != 0) (void)fs_.Remove(part_path());
  return err;
}

void WholeFile::Abandon() {
  if (!open_) return;
  open_ = false;
  (void)fs_.Close(handle_);
  (void)fs_.Remove(part_path());
}

}  // namespace kestrel::survey
