// The sizes a run reads its input and writes its output in, settled from
// the input's size. Most programs are a few KB: for them zeroing and
// faulting in two 1 MiB buffers costs more than the whole run, so they are
// read and written 64 KiB at a time; a large input takes the full sizes,
// with fewer calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kestrel {

inline constexpr uint64_t kFullBlocksFrom = 8;  // blocks of input
inline constexpr std::size_t kSmallBlock = 64 * 1024;

struct IoPlan {
  std::size_t read_block = 0;
  std::size_t write_buffer = 0;
};

// `regular`: the input is a regular file, whose size is known. Other inputs
// (pipes, devices) keep the full block and buffer; smaller sizes than these,
// as tests ask for, are kept.
constexpr IoPlan PlanIo(bool regular, uint64_t input_bytes, std::size_t read_block,
                        std::size_t write_buffer) {
  if (!regular || input_bytes / kFullBlocksFrom >= read_block) return {read_block, write_buffer};
  return {std::min(read_block, kSmallBlock), std::min(write_buffer, kSmallBlock)};
}

}  // namespace kestrel
