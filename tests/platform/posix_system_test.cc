// The POSIX signal layer, each case in a process of its own (the handlers
// and the flag they set are the process's): the first signal that arrives
// decides the end, and a signal ignored when the run started stays ignored.
// And a stream's failed write: a closed pipe told apart from a device fault.
#include "platform/system/posix_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace kestrel {
namespace {

// Runs `body` in a child process; it passes when the child exits with 0.
template <typename F>
void InChild(F body) {
  EXPECT_EXIT(
      {
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

void SetDisposition(int signo, void (*handler)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  ::sigaction(signo, &sa, nullptr);
}

TEST(PosixInterruptsDeathTest, TheFirstSignalDecidesALaterOneNeverOverwritesIt) {
  const struct {
    int first, second;
  } cases[] = {{SIGTERM, SIGINT}, {SIGINT, SIGTERM}, {SIGHUP, SIGQUIT}, {SIGQUIT, SIGINT}};
  for (const auto& c : cases) {
    InChild([&] {
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) SetDisposition(s, SIG_DFL);
      PosixInterrupts interrupts;
      interrupts.Install();
      ASSERT_FALSE(interrupts.Arrived());
      ::raise(c.first);
      ::raise(c.second);
      ASSERT_TRUE(interrupts.Arrived());
      if (interrupts.Signal() != c.first) std::_Exit(2);
    });
  }
}

TEST(PosixInterruptsDeathTest, ASignalIgnoredAtStartStaysIgnored) {
  for (int ignored : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    InChild([&] {
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) SetDisposition(s, SIG_DFL);
      SetDisposition(ignored, SIG_IGN);
      PosixInterrupts interrupts;
      interrupts.Install();
      ::raise(ignored);
      if (interrupts.Arrived()) std::_Exit(3);
      struct sigaction now = {};
      ::sigaction(ignored, nullptr, &now);
      if (now.sa_handler != SIG_IGN) std::_Exit(4);
      // The others still end the run.
      const int other = ignored == SIGTERM ? SIGHUP : SIGTERM;
      ::raise(other);
      if (interrupts.Signal() != other) std::_Exit(5);
    });
  }
}

// A pipe whose reader has gone fails with the number of a device's write
// fault, and only the sink can say that the reader is gone; a terminal that
// has gone (EIO) and a full disk are failures of the device.
TEST(FdSinkDeathTest, AClosedPipeIsToldApartFromADevicesFault) {
  const struct {
    const char* why;
    std::function<int()> open;  // the descriptor written to; -1 to skip
    uint16_t failure;
    bool reader_gone;
  } cases[] = {
      {"a pipe no one reads",
       [] {
         int ends[2];
         if (::pipe(ends) != 0) return -1;
         ::close(ends[0]);
         return ends[1];
       },
       160, true},
      {"a terminal whose other side has closed",
       [] {
         const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
         if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
         const int side = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
         ::close(master);
         return side;
       },
       160, false},
      {"a full disk", [] { return ::open("/dev/full", O_WRONLY); }, 101, false},
  };
  for (const auto& c : cases) {
    InChild([&] {
      SetDisposition(SIGPIPE, SIG_IGN);  // as the run has it
      const int fd = c.open();
      if (fd < 0) std::_Exit(0);  // not on this system
      FdSink sink(fd);
      EXPECT_FALSE(sink.ReaderGone());
      if (sink.Write("bytes") != c.failure) std::_Exit(2);
      if (sink.ReaderGone() != c.reader_gone) std::_Exit(3);
    });
  }
}

}  // namespace
}  // namespace kestrel
