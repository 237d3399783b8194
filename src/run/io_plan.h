// How a run reads its input and writes its output, settled from the input's
// size. Most programs are a few KB: for them the run makes its own calls,
// into buffers of at most 64 KiB. Starting and joining the read-ahead and
// write-behind threads (BackgroundIo), and zeroing two 1 MiB buffers, cost
// more than the whole run of such a file; the threads pay only once there
// are enough blocks for their calls to overlap the translation (measured:
// from 4 to 8 MiB on, with blocks of 1 MiB).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kestrel {

inline constexpr uint64_t kIoThreadsMinBlocks = 8;
inline constexpr std::size_t kOwnThreadBlock = 64 * 1024;

struct IoPlan {
  bool threads = false;  // read ahead and write behind, where allowed
  std::size_t read_block = 0;
  std::size_t write_buffer = 0;
};

// `regular`: the input is a regular file, whose size is known. Other inputs
// (pipes, devices) keep the full block and buffer and never get threads;
// smaller sizes than these, as tests ask for, are kept.
constexpr IoPlan PlanIo(bool regular, uint64_t input_bytes, std::size_t read_block,
                        std::size_t write_buffer) {
  if (!regular) return {false, read_block, write_buffer};
  if (input_bytes / kIoThreadsMinBlocks >= read_block) return {true, read_block, write_buffer};
  return {false, std::min(read_block, kOwnThreadBlock), std::min(write_buffer, kOwnThreadBlock)};
}

}  // namespace kestrel
