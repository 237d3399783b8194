// The line model the line reader picks for an input, taken from the bytes
// it reads: the first block decides (DecideLineEnds), and an LF-ended input
// is one that the DOS line model would read otherwise. The survey flags
// such programs.
#pragma once

#include <cstddef>
#include <string_view>

#include "run/line_end_model.h"

namespace kestrel::survey {

class LineEndWatch {
 public:
  // Every read of the program, in order: the first that gives bytes is the
  // block the line reader decides on, up to its first Ctrl-Z.
  void Saw(const char* bytes, std::size_t n) {
    if (decided_ || n == 0) return;
    decided_ = true;
    std::string_view block(bytes, n);
    block = block.substr(0, block.find('\x1a'));
    lf_ended_ = DecideLineEnds(block) == LineEnds::kLf;
  }
  bool lf_ended() const { return lf_ended_; }

 private:
  bool decided_ = false;
  bool lf_ended_ = false;
};

}  // namespace kestrel::survey
