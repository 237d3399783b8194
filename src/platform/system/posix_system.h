// The real surroundings of a run: getenv, standard error and output, SIGINT,
// the monotonic clock and malloc.
#pragma once

#include "platform/system/system.h"

namespace kestrel {

class PosixEnvironment final : public Environment {
 public:
  std::optional<std::string> Get(const char* name) override;
};

class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  uint16_t Write(std::string_view bytes) override;
  bool ReaderGone() override { return reader_gone_; }

 protected:
  int fd_;
  bool reader_gone_ = false;
};

class PosixConsole final : public ConsoleDevice {
 public:
  PosixConsole(int fd, Environment& env);
  uint16_t Write(std::string_view bytes) override { return sink_.Write(bytes); }
  bool ReaderGone() override { return sink_.ReaderGone(); }
  bool IsTerminal() override { return terminal_; }
  bool Utf8() override { return utf8_; }
  int Columns() override;
  void QuietControlEcho() override;
  void RestoreControlEcho() override;

 private:
  FdSink sink_;
  int fd_;
  bool terminal_;
  bool utf8_;
};

class PosixInterrupts final : public Interrupts {
 public:
  PosixInterrupts();
  // The flag the handler sets, for calls that must not wait on once it is.
  static const volatile std::sig_atomic_t* Flag();
  void Install() override;
  void Restore() override;
  bool Pending() override;
  int Signal() override;
};

class MonotonicClock final : public Clock {
 public:
  uint64_t NowMicros() override;
};

class HeapMemory final : public Memory {
 public:
  void* Allocate(std::size_t bytes) override;
  void Free(void* block) override;
};

// Standard streams that are closed at start get /dev/null, so that no file
// the run opens can take the place of one.
void FillClosedStandardStreams();

}  // namespace kestrel
