// A whole platform in memory: disk, environment, console, standard output,
// Ctrl-C, clock and memory, each with the faults a test can set.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/platform.h"
#include "support/fake_file_system.h"

namespace kestrel::testing {

class FakeEnvironment final : public Environment {
 public:
  std::map<std::string, std::string> vars;
  std::optional<int> system_country;  // the system's own country setting
  std::optional<std::string> Get(const char* name) override {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  }
  std::optional<int> SystemCountry() override { return system_country; }
};

// The bytes a fake stream was given, and its faults: `fail_with` fails
// every write; with `closed_pipe` it is the failure of a pipe whose reader
// has gone, else a device's.
struct FakeStream {
  std::string bytes;
  std::optional<uint16_t> fail_with;
  bool closed_pipe = false;
  bool reader_gone = false;  // a write failed with the pipe closed
  uint16_t Take(std::string_view data) {
    if (fail_with) {
      reader_gone = reader_gone || closed_pipe;
      return *fail_with;
    }
    bytes.append(data);
    return 0;
  }
};

class CapturingSink : public ByteSink, public FakeStream {
 public:
  uint16_t Write(std::string_view data) override { return Take(data); }
  bool ReaderGone() override { return reader_gone; }
};

class FakeConsole final : public ConsoleDevice, public FakeStream {
 public:
  bool terminal = false;
  bool utf8 = true;
  bool line_glyphs = true;
  int columns = 0;
  bool echo_quiet = false;
  int writes = 0;  // every write asked for, failed ones included
  uint16_t Write(std::string_view data) override {
    ++writes;
    return Take(data);
  }
  bool ReaderGone() override { return reader_gone; }
  bool IsTerminal() override { return terminal; }
  bool Utf8() override { return utf8; }
  int Columns() override { return columns; }
  bool KeepsLineGlyphs() override { return line_glyphs; }
  void QuietControlEcho() override { echo_quiet = true; }
  void RestoreControlEcho() override { echo_quiet = false; }
};

class FakeInterrupts final : public Interrupts {
 public:
  // Ctrl-C arrives before the n-th look at the flag (1-based).
  std::optional<int> arrive_at_look;
  int looks = 0;
  bool installed = false;
  void Install() override { installed = true; }
  void Restore() override { installed = false; }
  bool Pending() override { return arrive_at_look && ++looks >= *arrive_at_look; }
  int signal = kSignalInterrupt;  // the signal that arrives
  int Signal() override { return arrive_at_look && looks >= *arrive_at_look ? signal : 0; }
};

class FakeClock final : public Clock {
 public:
  uint64_t now = 0;
  uint64_t step = 100000;  // each look moves the clock on by this much
  uint64_t NowMicros() override { return now += step; }
};

class FakeMemory final : public Memory {
 public:
  bool fail = false;
  int live = 0;
  void* Allocate(std::size_t bytes) override;
  void Free(void* block) override;
};

struct FakePlatform {
  FakeFileSystem files;
  FakeEnvironment env;
  FakeConsole console;
  CapturingSink std_out;
  FakeInterrupts interrupts;
  FakeClock clock;
  FakeMemory memory;
  Platform platform{files, env, console, std_out, interrupts, clock, memory};
};

}  // namespace kestrel::testing
