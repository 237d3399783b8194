// Reads the input as DOS text, one line at a time, in large blocks. A line
// ends at CR, and an LF right after that CR belongs to the line end; the
// first Ctrl-Z, or the physical end, ends the input; text after the last
// line end is one more line; a line is cut to 255 characters and the rest of
// it skipped. An input that line_end_model.h takes as LF-ended has an LF
// alone end a line too; otherwise an LF that does not follow a CR is an
// ordinary character.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files/file_system.h"
#include "run/line_end_model.h"
#include "translate/line.h"

namespace kestrel {

class BlockObserver {
 public:
  virtual ~BlockObserver() = default;
  // Called before each block read; may end the run (Ctrl-C).
  virtual void BeforeBlockRead() = 0;
};

// The first CR in [at, stop), or null. A line is usually shorter than a few
// chunks, and looking at those inline costs less than a call; a longer one
// is left to memchr. Reads up to kLineChunk - 1 bytes beyond `stop`.
inline const char* FindCr(const char* at, const char* stop) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  for (int i = 0; i < 4; ++i, at += kLineChunk) {
    if (at >= stop) return nullptr;
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr)))) {
      const char* hit = at + __builtin_ctz(hits);
      return hit < stop ? hit : nullptr;
    }
  }
  if (at >= stop) return nullptr;
#endif
  return static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(stop - at)));
}

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlock = 1 << 20;

  LineReader(FileSystem& fs, FileHandle handle, BlockObserver* observer,
             std::size_t block_size = kDefaultBlock);

  // The next line, without its line end and cut to 255 characters; false
  // at the end of the input or on a read failure, which error() then names.
  // The text stays valid until the next call.
  bool Next(LineText& line) {
    // The common case, inline: the input is known to be CR-ended, and the
    // whole line and its CR lie in this block, where it is taken in place.
    if (ends_ == LineEnds::kDos && pos_ < end_) {
      if (skip_lf_) {
        skip_lf_ = false;
        if (buf_[pos_] == '\n') ++pos_;
      }
      const char* at = buf_.data() + pos_;
      if (const char* cr = FindCr(at, buf_.data() + end_)) {
        std::size_t n = static_cast<std::size_t>(cr - at);
        line = LineText(at, n < kMaxLine ? n : kMaxLine);
        pos_ += n + 1;
        skip_lf_ = true;
        return true;
      }
    }
    if (!NextSlow(assembled_)) return false;
    line = assembled_.text();
    return true;
  }
  uint16_t error() const { return error_; }

 private:
  bool NextSlow(Line& line);
  bool Fill();
  std::size_t FindStop(std::size_t from) const;

  FileSystem& fs_;
  FileHandle handle_;
  BlockObserver* observer_;
  std::size_t block_;      // bytes per read
  std::vector<char> buf_;  // a block and the kLineChunk bytes a LineText may read beyond it
  Line assembled_;         // a line that does not lie whole in one block
  std::size_t pos_ = 0;
  std::size_t end_ = 0;  // end of the usable bytes: block end or first Ctrl-Z
  bool ctrl_z_in_block_ = false;
  bool ended_ = false;
  bool skip_lf_ = false;            // the previous line ended in CR
  LineEnds ends_ = LineEnds::kDos;  // decided by the first block
  bool first_block_ = true;
  // Cached positions of the next CR and LF at or after pos_ (end_ if none),
  // so that looking for two kinds of line end stays linear in the block.
  mutable std::size_t next_cr_ = 0;
  mutable std::size_t next_lf_ = 0;
  uint16_t error_ = 0;
};

}  // namespace kestrel
