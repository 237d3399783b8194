// Work handed to threads and its results taken back in the order the work
// was handed out, with at most `window` results held at once: the caller
// sees one stable order whatever the threads' pace, and memory stays
// bounded by the window rather than by the amount of work.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrel::survey {

template <typename Job, typename Result>
class OrderedPool {
 public:
  // `next` gives the next job (false: no more); it is called with the pool's
  // lock held, one call at a time. `work` runs on the threads.
  OrderedPool(std::function<bool(Job*)> next, std::function<Result(const Job&)> work)
      : next_(std::move(next)), work_(std::move(work)) {}

  // Runs the work on up to `threads` threads and hands each result to
  // `take`, in order, on the calling thread; `take` returns false to stop
  // (the jobs begun are finished, the rest never begun). Where the system
  // starts fewer threads, fewer do the work; where it starts none, the
  // calling thread does it all. An exception of the work or of `take` ends
  // the work begun and is thrown again here, once every thread has ended.
  void Run(std::size_t threads, std::size_t window, const std::function<bool(Result&&)>& take) {
    window_ = window < threads ? threads : window;
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < threads; ++i) {
      try {
        pool.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    if (pool.empty()) {
      RunHere(take);
    } else {
      try {
        Take(take);
      } catch (...) {
        Fail(std::current_exception());
      }
      for (std::thread& t : pool) t.join();
    }
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // The results taken in order as the threads give them.
  void Take(const std::function<bool(Result&&)>& take) {
    for (bool going = true;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return done_.count(taken_) != 0 || (ended_ && running_ == 0); });
      auto it = done_.find(taken_);
      if (it == done_.end()) break;
      Result result = std::move(it->second);
      done_.erase(it);
      ++taken_;
      changed_.notify_all();
      lock.unlock();
      if (going && !take(std::move(result))) {
        going = false;
        std::lock_guard<std::mutex> stop(mutex_);
        ended_ = true;
      }
    }
  }

  // No thread to hand the work to: each job done and taken in turn.
  void RunHere(const std::function<bool(Result&&)>& take) {
    try {
      for (Job job; next_(&job);) {
        if (!take(work_(job))) break;
      }
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  // The first failure is the one thrown; every thread ends its work.
  void Fail(std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_) failure_ = failure;
    ended_ = true;
    changed_.notify_all();
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++running_;
    for (;;) {
      changed_.wait(lock, [&] { return ended_ || handed_ < taken_ + window_; });
      Job job;
      bool more = false;
      try {
        more = !ended_ && next_(&job);
      } catch (...) {
        // The lock is held here: the failure noted as Fail notes it.
        if (!failure_) failure_ = std::current_exception();
      }
      if (!more) break;
      const std::size_t index = handed_++;
      lock.unlock();
      std::optional<Result> result;
      try {
        result.emplace(work_(job));
      } catch (...) {
        Fail(std::current_exception());
      }
      lock.lock();
      if (!result) break;
      done_.emplace(index, std::move(*result));
      changed_.notify_all();
    }
    ended_ = true;
    --running_;
    changed_.notify_all();
  }

  std::function<bool(Job*)> next_;
  std::function<Result(const Job&)> work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::size_t, Result> done_;
  std::size_t handed_ = 0, taken_ = 0, window_ = 1, running_ = 0;
  bool ended_ = false;
  std::exception_ptr failure_;
};

}  // namespace kestrel::survey
