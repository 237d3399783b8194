/*
 * Blocks signals in the constructing thread for the object's lifetime, because a new thread
 * inherits its creator's mask.
 */
#include <pthread.h>

#include <csignal>

#include "platform/system/new_thread_signals.h"

namespace kestrel {

SignalsKeptFromNewThreads::SignalsKeptFromNewThreads() : saved_{} {
  static_assert(sizeof(sigset_t) <= kSavedBytes && alignof(sigset_t) <= 16);
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, reinterpret_cast<sigset_t*>(saved_));
}

SignalsKeptFromNewThreads::~SignalsKeptFromNewThreads() {
  // Restores the whole earlier mask, so signals blocked before stay blocked.
  pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(saved_), nullptr);
}

}  // namespace kestrel
