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

// The bytes a scan of the block looks at together: one bit each in a mask.
inline constexpr std::size_t kScanWindow = 64;
// A scan reads up to three windows from a place in the block.
inline constexpr std::size_t kScanPadding = 3 * kScanWindow;
static_assert(kScanPadding >= kLineChunk && kScanPadding >= kLineReadable,
              "the scan's padding covers what is read of a line");

// A mask of the CRs among the kScanWindow bytes at `at`, bit i for at[i].
inline uint64_t CrMask(const char* at) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  uint64_t mask = 0;
  for (std::size_t i = 0; i < kScanWindow; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    mask |=
        static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr))))
        << i;
  }
  return mask;
#else
  uint64_t mask = 0;
  for (std::size_t i = 0; i < kScanWindow; ++i) mask |= static_cast<uint64_t>(at[i] == '\r') << i;
  return mask;
#endif
}

// Where the fast way stands in a block: the place of the next line, whether
// an LF there is the end of the line before, and the window of the block it
// scans (its start, the CRs in it not yet taken, all after pos, and the CRs
// of the window after it). The window is not valid once the slow way moves
// pos. Kept apart so that a loop over the lines can hold it in registers.
struct BlockScan {
  std::size_t pos = 0;
  bool skip_lf = false;
  bool valid = false;
  std::size_t scan = 0;
  uint64_t crs = 0;
  uint64_t next_crs = 0;

  // The next line when it and its CR lie whole in buf[pos, end), taken in
  // place; false when it does not (pos is then past any LF, and the window
  // not valid). The input is CR-ended.
  bool Take(const char* buf, std::size_t end, LineText& line) {
    if (pos >= end) return false;
    if (skip_lf) {
      skip_lf = false;
      if (buf[pos] == '\n') ++pos;
    }
    // The CRs of a window of the block are found at once, and each line
    // takes the next: no test per line of how far its end lies. The next
    // window is at hand too, and taking its turn is chosen by masks rather
    // than a branch, as a line ends in either about as often.
    if (!valid) {
      scan = pos;
      crs = CrMask(buf + scan);
      next_crs = CrMask(buf + scan + kScanWindow);
      valid = true;
    }
    const uint64_t after = CrMask(buf + scan + 2 * kScanWindow);
    const uint64_t step = uint64_t{0} - static_cast<uint64_t>(crs == 0);
    scan += step & kScanWindow;
    crs |= next_crs & step;
    next_crs = (next_crs & ~step) | (after & step);
    while (crs == 0 && scan + kScanWindow < end) {
      scan += kScanWindow;
      crs = next_crs;
      next_crs = CrMask(buf + scan + kScanWindow);
    }
    // With no CR left in the windows at hand, the top bit keeps ctz
    // defined, and the test below sends the line the slow way.
    const std::size_t cr = scan + static_cast<std::size_t>(__builtin_ctzll(crs | (1ull << 63)));
    if (crs == 0 || cr >= end) {
      valid = false;
      return false;
    }
    crs &= crs - 1;
    const std::size_t n = cr - pos;
    line = LineText(buf + pos, n < kMaxLine ? n : kMaxLine);
    pos = cr + 1;
    skip_lf = true;
    return true;
  }
};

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
    if (ends_ == LineEnds::kDos && at_.Take(buf_.data(), end_, line)) return true;
    if (!NextSlow(assembled_)) return false;
    line = assembled_.text();
    return true;
  }

  // take(line) for each line that Next would give, in order; the lines of a
  // block are taken with the fast way's place in locals, which the stores
  // of `take` cannot be taken to change. A throw from `take` ends the
  // reading (the reader is then not to be used again).
  template <typename Take>
  void ForEachLine(Take&& take) {
    LineText line;
    for (;;) {
      if (ends_ == LineEnds::kDos) {
        BlockScan at = at_;
        const char* const buf = buf_.data();
        const std::size_t end = end_;
        while (at.Take(buf, end, line)) take(line);
        at_ = at;
      }
      if (!NextSlow(assembled_)) return;
      take(assembled_.text());
    }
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
  std::vector<char> buf_;  // a block and the kScanPadding bytes a scan may read beyond it
  Line assembled_;         // a line that does not lie whole in one block
  BlockScan at_;           // pos and skip_lf serve the slow way too
  std::size_t end_ = 0;    // end of the usable bytes: block end or first Ctrl-Z
  bool ctrl_z_in_block_ = false;
  bool ended_ = false;
  LineEnds ends_ = LineEnds::kDos;  // decided by the first block
  bool first_block_ = true;
  // Cached positions of the next CR and LF at or after pos (end_ if none),
  // so that looking for two kinds of line end stays linear in the block.
  mutable std::size_t next_cr_ = 0;
  mutable std::size_t next_lf_ = 0;
  uint16_t error_ = 0;
};

}  // namespace kestrel
