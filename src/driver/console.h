// The run's console, in one of two forms chosen once at start-up. On a
// terminal it is a text screen: the progress field overwrites itself in
// place and a failure draws the report window at the top. Anywhere else it
// is a log: plain lines ended by a line feed, no per-line progress, and no
// control or escape sequences at all. Bytes from names and messages go out
// as code page 437 glyphs in both forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/text_screen.h"
#include "platform/system/system.h"

namespace kestrel {

class Console {
 public:
  virtual ~Console() = default;
  // A line of text and a line end. Returns 0 or the failure number.
  [[nodiscard]] virtual uint16_t Line(std::string_view text) = 0;
  // The count of the line about to be translated, offered on the first line
  // and on every kProgressStride-th.
  [[nodiscard]] virtual uint16_t Progress(int64_t count) = 0;
  // Before the run waits for more input: the count shown is made exact, so
  // that a slow input shows every line as it comes.
  virtual void ShowCountBeforeWait(int64_t count) = 0;
  // Whether Progress(count) (or, `waiting`, ShowCountBeforeWait) would draw.
  virtual bool CountDue(int64_t count, bool waiting) = 0;
  // The run stops on line `count`: the count shown is made exact.
  virtual void Stopped(int64_t count) = 0;
  virtual void Interrupted(std::string_view mark) = 0;  // "^C" (or another mark) and a line end
  virtual void Report(uint16_t number, std::string_view message) = 0;
  virtual void RestoreCursor() = 0;
};

class ScreenConsole final : public Console {
 public:
  // `model` mirrors what `device` shows; `clock` paces the progress field.
  ScreenConsole(TextScreen& model, ByteSink& device, Clock& clock, bool utf8);

  uint16_t Line(std::string_view text) override;
  uint16_t Progress(int64_t count) override;
  void ShowCountBeforeWait(int64_t count) override { Stopped(count); }
  bool CountDue(int64_t count, bool waiting) override;
  void Stopped(int64_t count) override;
  void Interrupted(std::string_view mark) override;
  void Report(uint16_t number, std::string_view message) override;
  void RestoreCursor() override;

 private:
  uint16_t Emit(std::string_view bytes);
  uint16_t DrawCount(int64_t count);

  TextScreen& model_;
  ByteSink& device_;
  Clock& clock_;
  bool utf8_;
  int64_t shown_ = -1;      // the count the progress field shows
  bool blink_off_ = false;  // blinking was turned off before the first text
  uint64_t last_draw_us_ = 0;
};

class LogConsole final : public Console {
 public:
  LogConsole(ByteSink& device, bool utf8) : device_(device), utf8_(utf8) {}

  uint16_t Line(std::string_view text) override;
  uint16_t Progress(int64_t) override { return 0; }
  void ShowCountBeforeWait(int64_t) override {}
  bool CountDue(int64_t, bool) override { return false; }
  void Stopped(int64_t count) override;
  void Interrupted(std::string_view mark) override;
  void Report(uint16_t number, std::string_view message) override;
  void RestoreCursor() override {}

 private:
  ByteSink& device_;
  bool utf8_;
};

}  // namespace kestrel
