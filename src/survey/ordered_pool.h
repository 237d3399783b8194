// Work handed to threads and its results taken back in the order the work
// was handed out, with at most `window` results held at once: the caller
// sees one stable order whatever the threads' pace, and memory stays
// bounded by the window rather than by the amount of work.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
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

  // Runs the work on `threads` threads and hands each result to `take`, in
  // order, on the calling thread; `take` returns false to stop (the jobs
  // begun are finished, the rest never begun).
  void Run(std::size_t threads, std::size_t window, const std::function<bool(Result&&)>& take) {
    window_ = window < threads ? threads : window;
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < threads; ++i) pool.emplace_back([this] { Work(); });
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
    for (std::thread& t : pool) t.join();
  }

 private:
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++running_;
    for (;;) {
      changed_.wait(lock, [&] { return ended_ || handed_ < taken_ + window_; });
      Job job;
      if (ended_ || !next_(&job)) break;
      const std::size_t index = handed_++;
      lock.unlock();
      Result result = work_(job);
      lock.lock();
      done_.emplace(index, std::move(result));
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
};

}  // namespace kestrel::survey
