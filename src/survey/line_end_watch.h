// The line model the line reader picks for an input, watched from the bytes
// read: an input whose first line end (before any Ctrl-Z) is an LF not
// after a CR is read as LF-ended, which the DOS line model would read as
// one long line. The survey flags such programs.
#pragma once

#include <cstddef>

namespace kestrel::survey {

class LineEndWatch {
 public:
  void Saw(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n && !decided_; ++i) {
      if (bytes[i] == '\r' || bytes[i] == 26) decided_ = true;
      if (bytes[i] == '\n') decided_ = lf_ended_ = true;
    }
  }
  bool lf_ended() const { return lf_ended_; }

 private:
  bool decided_ = false;
  bool lf_ended_ = false;
};

}  // namespace kestrel::survey
