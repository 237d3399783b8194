// The memory set aside for the run's end, in this process: held, it stands
// ready as operator new's handler, and the first request that fails gives it
// back and then lets the failure through as std::bad_alloc.
#include "platform/system/memory_reserve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrel {
namespace {

// Bytes the allocator has handed out and not had back, where the C library
// can say; -1 where it cannot.
int64_t BytesInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.uordblks + m.hblkhd);
#else
  return -1;
#endif
}

// The process's own handler is put back whatever the test leaves.
class MemoryReserveTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = std::set_new_handler(nullptr); }
  void TearDown() override { std::set_new_handler(saved_); }

 private:
  std::new_handler saved_ = nullptr;
};

TEST_F(MemoryReserveTest, AFailedRequestGivesTheReserveBackThenThrows) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "SKIP: the address sanitizer's operator new ends the process on a request it "
                  "cannot meet, without asking the handler";
#endif
  ASSERT_TRUE(HoldMemoryReserve());
  ASSERT_NE(std::get_new_handler(), nullptr);
  const int64_t held = BytesInUse();
  // More than any address space holds: the request fails whatever the reserve.
  volatile std::size_t too_much = static_cast<std::size_t>(PTRDIFF_MAX);
  EXPECT_THROW(::operator delete(::operator new(too_much)), std::bad_alloc);
  // The handler stood down after giving the reserve back, once.
  EXPECT_EQ(std::get_new_handler(), nullptr);
  // The reserve's 64 KiB, less the little that throwing may keep.
  if (held >= 0) {
    EXPECT_GT(held - BytesInUse(), 48 * 1024);
  }
}

// The survey's workers can fail a request at the same moment: each calls
// the handler, and the reserve must still be given back only once (a
// second free of it corrupts the heap).
TEST_F(MemoryReserveTest, HandlersCalledAtOnceGiveTheReserveBackOnce) {
  for (int round = 0; round < 200; ++round) {
    ASSERT_TRUE(HoldMemoryReserve());
    const std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&] {
        while (!go.load()) {
        }
        handler();
      });
    }
    go = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(std::get_new_handler(), nullptr);
  }
}

}  // namespace
}  // namespace kestrel
