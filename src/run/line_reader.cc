#include "run/line_reader.h"

#include <cstring>

namespace kestrel {
namespace {

constexpr char kCtrlZ = 26;

std::size_t Find(const std::vector<char>& buf, char c, std::size_t from, std::size_t end) {
  const void* hit = std::memchr(buf.data() + from, c, end - from);
  return hit == nullptr ? end
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - buf.data());
}

}  // namespace

LineReader::LineReader(FileSystem& fs, FileHandle handle, BlockObserver* observer,
                       std::size_t block_size)
    : fs_(fs),
      handle_(handle),
      observer_(observer),
      block_(block_size == 0              ? 1
             : block_size < kLargestBlock ? block_size
                                          : kLargestBlock),
      buf_(block_ + kScanPadding),
      crs_(kCrRoom) {}

// Nothing after the first Ctrl-Z is read.
bool LineReader::Fill() {
  if (ctrl_z_in_block_) return false;
  if (observer_ != nullptr) observer_->BeforeBlockRead();
  std::size_t got = 0;
  error_ = fs_.Read(handle_, buf_.data(), block_, &got);
  if (error_ != 0 || got == 0) return false;
  bytes_read_ += got;
  end_ = Find(buf_, kCtrlZ, 0, got);
  at_.pos = 0;
  ctrl_z_in_block_ = end_ < got;
  if (first_block_) {
    first_block_ = false;
    ends_ = DecideLineEnds(std::string_view(buf_.data(), end_));
  }
  next_cr_ = next_lf_ = 0;
  return true;
}

std::size_t LineReader::FindStop(std::size_t from) const {
  // A place found earlier still holds while it is not behind `from`, so a far-off CR is not
  // searched for again at each LF.
  if (next_cr_ < from || next_cr_ == 0) next_cr_ = Find(buf_, '\r', from, end_);
  if (ends_ == LineEnds::kDos) return next_cr_;
  if (next_lf_ < from || next_lf_ == 0) next_lf_ = Find(buf_, '\n', from, end_);
  return next_cr_ < next_lf_ ? next_cr_ : next_lf_;
}

bool LineReader::NextSlow(Line& line) {
  const bool got = NextSlowFrom(line);
  at_.Restart();
  return got;
}

bool LineReader::NextSlowFrom(Line& line) {
  line.Clear();
  if (ended_) return false;
  bool started = false;  // some character of this line has been read
  for (;;) {
    if (at_.pos == end_ && !Fill()) {
      ended_ = true;
      // A read failure drops the part of a line collected so far; at an ordinary end it is the
      // last line.
      return error_ == 0 && started;
    }
    // The CR may have been the last byte of the block before, so its LF is looked for only once a
    // byte is there.
    if (at_.skip_lf) {
      at_.skip_lf = false;
      if (buf_[at_.pos] == '\n') {
        ++at_.pos;
        continue;
      }
    }
    std::size_t stop = FindStop(at_.pos);
    if (stop > at_.pos) {
      line.Append(std::string_view(buf_.data() + at_.pos, stop - at_.pos));  // cut at 255
      started = true;
      at_.pos = stop;
    }
    if (at_.pos == end_) continue;  // the line goes on in the next block
    char c = buf_[at_.pos++];
    if (c == '\r') at_.skip_lf = true;
    return true;
  }
}

}  // namespace kestrel
