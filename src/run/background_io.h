// A thread of its own for one file's block reads or writes, so that the next
// block is read, or the last one written, while the run translates the
// current one. One call at a time; its outcome is taken with Wait, at the
// point where the run would have made the call itself, so every outcome the
// user can see comes in the order of a run without it. Used only for regular
// files on a file system that takes calls from two threads: there a call
// neither waits on another program nor is cut short by Ctrl-C.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"

namespace kestrel {

struct IoCall {
  enum class Kind { kRead, kWrite } kind = Kind::kRead;
  FileHandle handle = -1;
  char* buf = nullptr;
  std::size_t size = 0;
  // A read also looks for the first `find` in what it read, so that the run
  // need not go over the block once more for it.
  char find = 0;
  // The outcome: bytes read or written, and 0 or the failure number; for a
  // read, where the first `find` is (`done` when there is none).
  std::size_t done = 0;
  uint16_t error = 0;
  std::size_t found = 0;
};

class BackgroundIo {
 public:
  explicit BackgroundIo(FileSystem& fs) : fs_(fs) {}
  ~BackgroundIo();
  BackgroundIo(const BackgroundIo&) = delete;
  BackgroundIo& operator=(const BackgroundIo&) = delete;

  // Starts the thread; false when none can be had, and the caller then
  // makes its calls itself.
  bool Start();
  // A started one, with `spare` grown to `size` bytes for the block in its
  // hands; null when the memory or the thread cannot be had.
  static std::unique_ptr<BackgroundIo> WithSpareBuffer(FileSystem& fs, std::vector<char>& spare,
                                                       std::size_t size);
  // Hands a call over. REQUIRES: started, and no call in hand.
  void Post(const IoCall& call);
  // The call in hand, once it is done. REQUIRES: busy().
  IoCall Wait();
  bool busy() const { return in_hand_; }

 private:
  void Serve();

  FileSystem& fs_;
  std::mutex mu_;
  std::condition_variable cv_;
  IoCall call_;
  bool posted_ = false;   // under mu_: a call waits for the thread
  bool done_ = false;     // under mu_: the thread has finished it
  bool quit_ = false;     // under mu_
  bool in_hand_ = false;  // the run's own view: posted and not yet waited for
  std::thread thread_;
};

}  // namespace kestrel
