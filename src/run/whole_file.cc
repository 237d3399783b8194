#include "run/whole_file.h"

#include "platform/files/dos_error.h"

namespace kestrel {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

uint16_t WholeFile::Open(const OutputGuard& guard, const Replaceable& rule) {
  rule_ = rule;
  if ((failure_ = MayReplace(fs_, path_, rule_)) != 0) return failure_;
  OpenedOutput opened;
  try {
    failure_ = fs_.OpenOutput(part_path_, guard, &opened);
  } catch (...) {
    // No memory on a step after the open: the part made here goes too.
    if (opened.created) (void)fs_.Remove(part_path_);
    throw;
  }
  handle_ = opened.handle;
  open_ = failure_ == 0;
  // A part this run made and then could not use is its own to remove; one
  // that another run writes (32) is that run's.
  if (failure_ != 0 && opened.created && failure_ != kSharingViolation) {
    (void)fs_.Remove(part_path_);
  }
  return failure_;
}

uint16_t WholeFile::Flush() {
  std::size_t written = 0;
  if (failure_ == 0 && !pending_.empty()) {
    failure_ = fs_.Write(handle_, pending_.data(), pending_.size(), &written);
  }
  pending_.clear();
  return failure_;
}

uint16_t WholeFile::Append(std::string_view bytes) {
  if (failure_ != 0) return failure_;
  pending_.append(bytes);
  return pending_.size() >= kPiece ? Flush() : 0;
}

uint16_t WholeFile::Commit() {
  if (!open_) return failure_;
  uint16_t err = Flush();
  const uint16_t closed = fs_.Close(handle_);
  open_ = false;
  if (err == 0) err = closed;
  // The part is no longer open: no memory on the way to its name must not
  // leave it.
  try {
    if (err == 0) err = MayReplace(fs_, path_, rule_);
    if (err == 0) err = fs_.Rename(part_path_, path_);
  } catch (...) {
    (void)fs_.Remove(part_path_);
    throw;
  }
  if (err != 0) (void)fs_.Remove(part_path_);
  failure_ = err;
  return err;
}

void WholeFile::Abandon() {
  if (!open_) return;
  open_ = false;
  (void)fs_.Close(handle_);
  (void)fs_.Remove(part_path_);
}

}  // namespace kestrel
