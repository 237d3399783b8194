// Reads the input as DOS text, one line at a time, in large blocks. A line
// ends at CR, and an LF right after that CR belongs to the line end; the
// first Ctrl-Z, or the physical end, ends the input; text after the last
// line end is one more line; a line is cut to 255 characters and the rest of
// it skipped. An input whose first line end is a lone LF is taken as
// LF-ended, and in it an LF alone ends a line too; otherwise an LF that does
// not follow a CR is an ordinary character.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dos/file_system.h"
#include "translate/line.h"

namespace kestrel {

class BlockObserver {
 public:
  virtual ~BlockObserver() = default;
  // Called before each block read; may end the run (Ctrl-C).
  virtual void BeforeBlockRead() = 0;
};

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlock = 1 << 20;

  LineReader(FileSystem& fs, FileHandle handle, BlockObserver* observer,
             std::size_t block_size = kDefaultBlock);

  // The next line, without its line end; false at the end of the input or
  // on a read failure, which error() then names.
  bool Next(Line& line) {
    // The common case, inline: the input is known to be CR-ended, and the
    // whole line and its CR lie in this block.
    if (ends_ == Ends::kCr && pos_ < end_) {
      if (skip_lf_) {
        skip_lf_ = false;
        if (buf_[pos_] == '\n') ++pos_;
      }
      const char* at = buf_.data() + pos_;
      if (const void* cr = std::memchr(at, '\r', end_ - pos_)) {
        std::size_t n = static_cast<std::size_t>(static_cast<const char*>(cr) - at);
        line.AssignPadded(std::string_view(at, n));  // cut at 255
        pos_ += n + 1;
        skip_lf_ = true;
        return true;
      }
    }
    return NextSlow(line);
  }
  uint16_t error() const { return error_; }

 private:
  enum class Ends { kUnknown, kCr, kLf };
  bool NextSlow(Line& line);
  bool Fill();
  std::size_t FindStop(std::size_t from) const;

  FileSystem& fs_;
  FileHandle handle_;
  BlockObserver* observer_;
  std::size_t block_;     // bytes per read
  std::vector<char> buf_;  // a block and the room that Line::AssignPadded needs
  std::size_t pos_ = 0;
  std::size_t end_ = 0;  // end of the usable bytes: block end or first Ctrl-Z
  bool ctrl_z_in_block_ = false;
  bool ended_ = false;
  bool skip_lf_ = false;  // the previous line ended in CR
  Ends ends_ = Ends::kUnknown;
  // Cached positions of the next CR and LF at or after pos_ (end_ if none),
  // so that looking for two kinds of line end stays linear in the block.
  mutable std::size_t next_cr_ = 0;
  mutable std::size_t next_lf_ = 0;
  uint16_t error_ = 0;
};

}  // namespace kestrel
