// While one of these lives, a thread that is started gets no signal: Ctrl-C
// stays with the run's own thread, which acts on it. Where Ctrl-C comes on a
// thread of its own (Windows) there is nothing to do.
#pragma once

#include <cstddef>

namespace kestrel {

class SignalsKeptFromNewThreads {
 public:
  SignalsKeptFromNewThreads();
  ~SignalsKeptFromNewThreads();
  SignalsKeptFromNewThreads(const SignalsKeptFromNewThreads&) = delete;
  SignalsKeptFromNewThreads& operator=(const SignalsKeptFromNewThreads&) = delete;

 private:
  // The mask in force before, where the system has one (a sigset_t).
  static constexpr std::size_t kSavedBytes = 256;
  alignas(16) unsigned char saved_[kSavedBytes];
};

}  // namespace kestrel
