// Another process that holds a file open with no sharing at all, for as
// long as the Holder lives: the test program started again with
// "--hold FILE", which opens it, says so on its standard output and waits
// for its standard input to close.
#pragma once

#include <windows.h>

#include <string>

namespace kestrel {

class Holder {
 public:
  explicit Holder(const std::string& path);
  ~Holder();
  bool holding() const { return holding_; }

 private:
  PROCESS_INFORMATION process_{};
  HANDLE to_child_ = nullptr;
  bool holding_ = false;
};

// The child's side; returns its exit code.
int HoldFile(const wchar_t* path);

}  // namespace kestrel
