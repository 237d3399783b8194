// The process's view of its surroundings, apart from files: the environment,
// the console device, standard output, Ctrl-C, a clock and the memory pool.
// Each is a small interface with a POSIX and a Windows implementation and a
// fake for tests.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> Get(const char* name) = 0;
  // The country code of the system's own country setting, where it keeps
  // one apart from the locale variables (the answer of DOS function 38h).
  virtual std::optional<int> SystemCountry() { return std::nullopt; }
};

// A byte stream that the run writes to: the console or standard output.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes`; returns 0 or the DOS failure number.
  [[nodiscard]] virtual uint16_t Write(std::string_view bytes) = 0;
  // Whether a write failed because no one reads the stream any more (a pipe
  // whose reader has closed it). The failure number cannot tell it: a closed
  // pipe and a device's write fault are both 160. Once gone, the reader
  // stays gone.
  virtual bool ReaderGone() { return false; }
};

// The console: standard error, and the terminal behind it if there is one.
class ConsoleDevice : public ByteSink {
 public:
  // A terminal that takes cursor movement and colours (TERM set, not dumb).
  virtual bool IsTerminal() = 0;
  // Whether glyphs go out as UTF-8 (else as ASCII with "?").
  virtual bool Utf8() = 0;
  // The terminal's width in columns; 0 when not known (not a terminal).
  virtual int Columns() { return 0; }
  // Whether the text it is given reaches its reader with the line, corner
  // and shade glyphs of code page 437 as they are. A code page that lacks
  // them (Windows' ANSI code page, for a program without a console) would
  // show "?" for each: a screen is then drawn with ASCII stand-ins.
  virtual bool KeepsLineGlyphs() { return true; }
  // While the run owns the terminal it prints its own "^C", and keys typed
  // during the run do not show: the terminal's echo is turned off while the
  // run is in the terminal's foreground (again when it is resumed there),
  // and at exit a run in the foreground gives the settings back as they
  // were when it took the terminal; one in the background leaves them to
  // the foreground.
  virtual void QuietControlEcho() = 0;
  virtual void RestoreControlEcho() = 0;
};

// The signals that end a run, by their POSIX numbers, whatever the system:
// the exit code is 128 plus the number (255 for Ctrl-C), and the console
// names them.
enum EndSignal : int {
  kSignalHangUp = 1,
  kSignalInterrupt = 2,
  kSignalQuit = 3,
  kSignalTerminate = 15,
};

// Ctrl-C (SIGINT), and the other signals that ask a process to end
// (SIGTERM, SIGHUP, SIGQUIT), noted when they arrive and acted on by the run.
class Interrupts {
 public:
  virtual ~Interrupts() = default;
  virtual void Install() = 0;
  // From here to the process's end no such signal is acted on: the run's
  // end is decided.
  virtual void Restore() = 0;
  virtual bool Pending() = 0;
  // The number of the first such signal that arrived (SIGINT for Ctrl-C),
  // or 0.
  virtual int Signal() { return Pending() ? kSignalInterrupt : 0; }
  // The look the run makes on every line: a load where the implementation
  // keeps a plain flag, so that it costs less than a call.
  bool Arrived() { return flag_ != nullptr ? *flag_ != 0 : Pending(); }
  // The plain flag, or null.
  const volatile std::sig_atomic_t* flag() const { return flag_; }

 protected:
  // An implementation whose Pending() only reads a flag may name it here.
  const volatile std::sig_atomic_t* flag_ = nullptr;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMicros() = 0;
};

class Memory {
 public:
  virtual ~Memory() = default;
  // nullptr when there is no block of that size.
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Free(void* block) = 0;
};

}  // namespace kestrel
