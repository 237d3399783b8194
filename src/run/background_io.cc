/*
 * Runs one file read or write at a time on a second thread while the caller goes on. Post hands a
 * call over, Serve carries it out and Wait returns it with its results; mu_ guards the call and
 * its flags, and cv_ announces their changes. There is a single slot, so each Post needs its Wait
 * before the next.
 */
#include "run/background_io.h"

#include <cstring>
#include <new>

#include "platform/system/new_thread_signals.h"

namespace kestrel {

bool BackgroundIo::Start() {
  // Ctrl-C is left to the run's own thread, which acts on it.
  SignalsKeptFromNewThreads kept;
  try {
    thread_ = std::thread([this] { Serve(); });
  } catch (...) {  // no thread (std::system_error) or no memory for it
    return false;
  }
  return true;
}

std::unique_ptr<BackgroundIo> BackgroundIo::WithSpareBuffer(FileSystem& fs,
                                                            std::vector<char>& spare,
                                                            std::size_t size) {
  try {
    spare.resize(size);
    auto io = std::make_unique<BackgroundIo>(fs);
    if (io->Start()) return io;
  } catch (const std::bad_alloc&) {
  }
  // Reached when memory ran out and when no thread started; a swap frees the memory, where clear()
  // would keep the capacity.
  std::vector<char>().swap(spare);  // its memory given back
  return nullptr;
}

BackgroundIo::~BackgroundIo() {
  // Without a started thread there is nothing to stop, and join would throw.
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  cv_.notify_all();
  thread_.join();  // after the call in hand, if any, is done
}

void BackgroundIo::Post(const IoCall& call) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    call_ = call;
    posted_ = true;
    // Cleared with the new call, or Wait would return at once with the previous result.
    done_ = false;
  }
  in_hand_ = true;
  cv_.notify_all();
}

IoCall BackgroundIo::Wait() {
  std::unique_lock<std::mutex> lock(mu_);
  cv_.wait(lock, [this] { return done_; });
  in_hand_ = false;
  return call_;
}

void BackgroundIo::Serve() {
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    cv_.wait(lock, [this] { return posted_ || quit_; });
    // Tested before quit_, so a call posted just before destruction is still carried out.
    if (posted_) {
      posted_ = false;
      IoCall call = call_;
      // The call runs on a copy with the lock released, so the other thread can take mu_ during
      // slow input or output.
      lock.unlock();
      call.done = 0;
      call.error = call.kind == IoCall::Kind::kRead
                       ? fs_.Read(call.handle, call.buf, call.size, &call.done)
                       : fs_.Write(call.handle, call.buf, call.size, &call.done);
      // Means "not found" unless a match replaces it: of 512 bytes read with the first match at
      // offset 40, found is 40; with none, 512.
      call.found = call.done;
      if (call.kind == IoCall::Kind::kRead && call.done != 0) {
        if (const void* hit = std::memchr(call.buf, call.find, call.done)) {
          call.found = static_cast<std::size_t>(static_cast<const char*>(hit) - call.buf);
        }
      }
      lock.lock();
      call_ = call;
      done_ = true;
      cv_.notify_all();
      continue;
    }
    return;  // quit_, with no call waiting
  }
}

}  // namespace kestrel
