// How a run reads its input and writes its output, settled from the input's
// size. Most programs are a few KB: for them the run makes its own calls,
// into buffers no larger than the file needs. Starting and joining the
// read-ahead and write-behind threads (BackgroundIo), and zeroing two 1 MiB
// buffers, cost more than the whole run of such a file; the threads pay only
// once there are enough blocks for their calls to overlap the translation
// (measured: from about 8 blocks of 1 MiB).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kestrel {

inline constexpr uint64_t kIoThreadsMinBlocks = 8;

struct IoPlan {
  bool threads = false;  // read ahead and write behind, where allowed
  std::size_t read_block = 0;
  std::size_t write_buffer = 0;
};

// `regular`: the input is a regular file, whose size is known. Other inputs
// (pipes, devices) keep the full block and buffer and never get threads.
constexpr IoPlan PlanIo(bool regular, uint64_t input_bytes, std::size_t read_block,
                        std::size_t write_buffer) {
  if (!regular) return {false, read_block, write_buffer};
  constexpr uint64_t kPage = 4096;
  // Whole pages with room for `bytes` and one more, never above `most`.
  const auto fit = [](uint64_t bytes, std::size_t most) -> std::size_t {
    if (bytes >= most) return most;
    return static_cast<std::size_t>(std::min<uint64_t>((bytes / kPage + 1) * kPage, most));
  };
  IoPlan plan;
  plan.threads = input_bytes / kIoThreadsMinBlocks >= read_block;
  // The whole file in one block, so that the second read finds its end; the
  // output, with its header block, is rarely twice the input.
  plan.read_block = fit(input_bytes, read_block);
  plan.write_buffer = input_bytes >= write_buffer ? write_buffer
                                                  : fit(2 * input_bytes + 16 * kPage, write_buffer);
  return plan;
}

}  // namespace kestrel
