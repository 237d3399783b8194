// Reads the input as DOS text, one line at a time, in large blocks. A line
// ends at CR, and an LF right after that CR belongs to the line end; the
// first Ctrl-Z, or the physical end, ends the input; text after the last
// line end is one more line; a line is cut to 255 characters and the rest of
// it skipped. An input that line_end_model.h takes as LF-ended has an LF
// alone end a line too; otherwise an LF that does not follow a CR is an
// ordinary character.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files/file_system.h"
#include "run/byte_mask.h"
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
inline constexpr std::size_t kScanWindow = kByteMaskWidth;
// The bytes whose CRs are found in one go, ahead of the lines that end there.
inline constexpr std::size_t kScanStretch = 64 * kScanWindow;
// The bytes after a block that may be read: a scan reads a window from a
// place in the block, a line is read kLineReadable bytes from its start and
// its copy moves whole chunks.
inline constexpr std::size_t kScanPadding = std::max({kScanWindow, kLineChunk, kLineReadable});
// The CRs of a window that are written down without a test of how many
// there are; a window holds about two lines of a generated program.
inline constexpr std::size_t kCrsUntested = 4;
// The space for the CRs of a stretch: every byte one, and the unused places
// that the untested writes of its last window fill.
inline constexpr std::size_t kCrRoom = kScanStretch + kCrsUntested;

// A mask of the CRs among the kScanWindow bytes at `at`, bit i for at[i].
inline uint64_t CrMask(const char* at) { return ByteMask(at, '\r'); }

// Where the fast way stands in a block: the place of the next line, whether
// an LF there is the end of the line before, and the CRs found ahead of it.
// crs[next, count) are the places of the CRs in [pos, scanned), in order.
// Kept apart so that a loop over the lines can hold it in registers.
struct BlockScan {
  std::size_t pos = 0;
  bool skip_lf = false;
  std::size_t scanned = 0;
  std::size_t next = 0;
  std::size_t count = 0;

  // After the slow way has moved pos: nothing found ahead of it.
  void Restart() {
    scanned = pos;
    next = count = 0;
  }

  // The next line when it and its CR lie whole in buf[pos, end) with a
  // byte after the CR, taken in place; false when it does not (pos is then
  // past any LF). The input is CR-ended. `crs` has kCrRoom places.
  bool Take(const char* buf, std::size_t end, uint32_t* crs, LineText& line) {
    // An LF still to be skipped, or pos at the end, comes only after the CRs
    // found ahead are used up: after the slow way.
    if (next == count) {
      if (pos >= end) return false;
      if (skip_lf) {
        skip_lf = false;
        if (buf[pos] == '\n') ++pos;
      }
      if (!FindAhead(buf, end, crs)) return false;
    }
    const std::size_t cr = crs[next++];
    const std::size_t n = cr - pos;
    line = LineText(buf + pos, n < kMaxLine ? n : kMaxLine);
    // An LF after the CR belongs to the line end; the byte after a CR found
    // ahead lies in the block.
    pos = cr + 1 + static_cast<std::size_t>(buf[cr + 1] == '\n');
    return true;
  }

  // The CRs of the stretches from max(scanned, pos) on, up to the first
  // that holds one; false when none is left before the block's last byte
  // (a CR there may have its LF in the next block: the slow way takes it).
  // The lines of a window end at different places from line to line: the
  // first kCrsUntested of its CRs are written down without a test of how
  // many it has, so that most windows are taken without a branch that
  // could be missed (a missing CR writes a place beyond count, never read).
  bool FindAhead(const char* buf, std::size_t end, uint32_t* crs) {
    next = count = 0;
    if (scanned < pos) scanned = pos;
    const std::size_t last = end - 1;  // end > pos here
    while (scanned < last) {
      const std::size_t stop = last - scanned < kScanStretch ? last : scanned + kScanStretch;
      for (std::size_t w = scanned; w < stop; w += kScanWindow) {
        uint64_t mask = CrMask(buf + w);
        if (stop - w < kScanWindow) mask &= (uint64_t{1} << (stop - w)) - 1;
        for (std::size_t i = 0; i < kCrsUntested; ++i) {
          // The top bit keeps ctz defined once the mask is used up.
          crs[count] = static_cast<uint32_t>(
              w + static_cast<std::size_t>(__builtin_ctzll(mask | (uint64_t{1} << 63))));
          count += mask != 0;
          mask &= mask - 1;
        }
        for (; mask != 0; mask &= mask - 1) {
          crs[count++] = static_cast<uint32_t>(w + static_cast<std::size_t>(__builtin_ctzll(mask)));
        }
      }
      scanned = stop;
      if (count != 0) return true;
    }
    return false;
  }
};

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlock = 1 << 20;
  // A place in a block is held in 32 bits.
  static constexpr std::size_t kLargestBlock = std::size_t{1} << 30;

  LineReader(FileSystem& fs, FileHandle handle, BlockObserver* observer,
             std::size_t block_size = kDefaultBlock);

  // The next line, without its line end and cut to 255 characters; false
  // at the end of the input or on a read failure, which error() then names.
  // The text stays valid until the next call.
  bool Next(LineText& line) {
    // The common case, inline: the input is known to be CR-ended, and the
    // whole line and its CR lie in this block, where it is taken in place.
    if (ends_ == LineEnds::kDos && at_.Take(buf_.data(), end_, crs_.data(), line)) return true;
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
        uint32_t* const crs = crs_.data();
        while (at.Take(buf, end, crs, line)) take(line);
        at_ = at;
      }
      if (!NextSlow(assembled_)) return;
      take(assembled_.text());
    }
  }

  uint16_t error() const { return error_; }
  // The bytes read so far, and whether a Ctrl-Z ended the input before its
  // physical end.
  uint64_t bytes_read() const { return bytes_read_; }
  bool ended_by_ctrl_z() const { return ctrl_z_in_block_; }

 private:
  // The next line the slow way, which takes any line wherever it lies,
  // and then starts the fast way's scan afresh where it left off.
  bool NextSlow(Line& line);
  bool NextSlowFrom(Line& line);
  bool Fill();
  std::size_t FindStop(std::size_t from) const;

  FileSystem& fs_;
  FileHandle handle_;
  BlockObserver* observer_;
  std::size_t block_;          // bytes per read
  std::vector<char> buf_;      // a block and the kScanPadding bytes a scan may read beyond it
  Line assembled_;             // a line that does not lie whole in one block
  BlockScan at_;               // pos and skip_lf serve the slow way too
  std::vector<uint32_t> crs_;  // the CRs the fast way has found ahead, kCrRoom places
  std::size_t end_ = 0;        // end of the usable bytes: block end or first Ctrl-Z
  bool ctrl_z_in_block_ = false;
  bool ended_ = false;
  LineEnds ends_ = LineEnds::kDos;  // decided by the first block
  bool first_block_ = true;
  // Cached positions of the next CR and LF at or after pos (end_ if none),
  // so that looking for two kinds of line end stays linear in the block.
  mutable std::size_t next_cr_ = 0;
  mutable std::size_t next_lf_ = 0;
  uint16_t error_ = 0;
  uint64_t bytes_read_ = 0;
};

}  // namespace kestrel
