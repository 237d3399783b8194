// The POSIX signal layer, each case in a process of its own (the handlers
// and the flag they set are the process's): the first signal that arrives
// decides the end, and a signal ignored when the run started stays ignored.
#include "platform/system/posix_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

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

}  // namespace
}  // namespace kestrel
