// The real surroundings of a run on Windows: the environment and the user
// locale's country, the console through the console API (or the pipe or file
// standing in for it), Ctrl-C and Ctrl-Break through the console's control
// handler, the performance counter and the process heap.
#pragma once

#include <windows.h>

#include "platform/system/console_encoding.h"
#include "platform/system/system.h"

namespace kestrel {

class WinEnvironment final : public Environment {
 public:
  std::optional<std::string> Get(const char* name) override;
  // The user locale's country as its telephone code, which is what DOS
  // takes as the country code.
  std::optional<int> SystemCountry() override;
};

// Bytes to a handle that is not a console (a pipe, a file).
class HandleSink : public ByteSink {
 public:
  explicit HandleSink(DWORD std_handle) : std_handle_(std_handle) {}
  uint16_t Write(std::string_view bytes) override;
  bool ReaderGone() override { return reader_gone_; }

 private:
  DWORD std_handle_;
  bool reader_gone_ = false;
};

// Standard error (or standard output, for a command that draws its screens
// there). A real console takes the screen form: its virtual terminal
// mode draws the same sequences as a terminal on Linux. A console that
// cannot take that mode (before Windows 10), or anything else, gets the log
// form. A console window of either kind is written in UTF-16, so that every
// glyph shows whatever its code page; a file or a pipe gets the encoding of
// ChooseConsoleEncoding, the console's own code page, the same for
// standard error and standard output (kestrel-screens' screens,
// kestrel-survey's rows), so that a run redirected to one file
// (2>&1) writes it in one encoding.
class WinConsole final : public ConsoleDevice {
 public:
  explicit WinConsole(DWORD std_handle);
  uint16_t Write(std::string_view bytes) override;
  // A console window has no reader to lose; a pipe standing in for it has.
  bool ReaderGone() override { return pipe_.ReaderGone(); }
  bool IsTerminal() override { return terminal_; }
  bool Utf8() override { return utf8_; }
  int Columns() override;
  bool KeepsLineGlyphs() override { return line_glyphs_; }
  // The console's own mode is changed for the run and restored at exit.
  void QuietControlEcho() override;
  void RestoreControlEcho() override;

 private:
  HandleSink pipe_;
  HANDLE handle_;
  bool console_ = false;
  bool terminal_ = false;
  ConsoleEncoding encoding_;
  bool utf8_;
  bool line_glyphs_ = true;
  bool mode_saved_ = false;
  DWORD saved_mode_ = 0;
};

class WinInterrupts final : public Interrupts {
 public:
  WinInterrupts();
  void Install() override;
  void Restore() override;
  bool Pending() override;
  int Signal() override;
};

class PerformanceClock final : public Clock {
 public:
  uint64_t NowMicros() override;
};

class ProcessHeap final : public Memory {
 public:
  void* Allocate(std::size_t bytes) override;
  void Free(void* block) override;
};

}  // namespace kestrel
