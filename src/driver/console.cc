#include "driver/console.h"

#include <string>

#include "driver/kestrel_texts.h"
#include "driver/report_window.h"
#include "platform/codepage/cp437.h"
#include "platform/screen/ansi_render.h"
#include "run/console_text.h"
#include "translate/number_text.h"

namespace kestrel {
namespace {

// A person sees no difference beyond this pace; drawing every line would
// cost more than translating it.
constexpr uint64_t kProgressIntervalUs = 50000;

}  // namespace

ScreenConsole::ScreenConsole(TextScreen& model, ByteSink& device, Clock& clock, bool utf8)
    : model_(model), device_(device), clock_(clock), utf8_(utf8) {}

// The screen acts on bell, backspace, line feed and carriage return; every
// other byte is shown as its glyph.
uint16_t ScreenConsole::Emit(std::string_view bytes) {
  model_.Write(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  // The run's text keeps the colours that the terminal has, without
  // blinking.
  if (!blink_off_) out += "\x1b[25m";
  blink_off_ = true;
  for (char c : bytes) {
    if (c == '\a' || c == '\b' || c == '\n' || c == '\r') {
      out.push_back(c);
    } else {
      AppendGlyph(out, static_cast<unsigned char>(c), utf8_);
    }
  }
  return device_.Write(out);
}

uint16_t ScreenConsole::Line(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return Emit(line);
}

uint16_t ScreenConsole::DrawCount(int64_t count) {
  shown_ = count;
  last_draw_us_ = clock_.NowMicros();
  return Emit(ProgressField(count));
}

bool ScreenConsole::CountDue(int64_t count, bool waiting) {
  if (shown_ < 0) return true;
  if (waiting) return shown_ != count;
  return clock_.NowMicros() - last_draw_us_ >= kProgressIntervalUs;
}

uint16_t ScreenConsole::Progress(int64_t count) {
  if (shown_ < 0) return DrawCount(count);
  if (clock_.NowMicros() - last_draw_us_ < kProgressIntervalUs) return 0;
  return DrawCount(count);
}

void ScreenConsole::Stopped(int64_t count) {
  if (shown_ != count) (void)DrawCount(count);
}

// The "^C" goes after the count, which stays readable whatever its width;
// an end signal's sentence starts a row of its own, as in the log.
void ScreenConsole::Interrupted(std::string_view mark) {
  if (shown_ >= 0) {
    (void)Emit(IntToText(shown_, 5).view());
    if (mark != kCtrlCMark) (void)Emit("\r\n");
  }
  (void)Line(mark);
}

void ScreenConsole::Report(uint16_t number, std::string_view message) {
  // The bell and the step to the next row go to the terminal as they are;
  // the window itself is drawn from the model, row by row, at the top.
  (void)device_.Write("\a\r\n");
  DrawReportWindow(model_, number, message);
  (void)device_.Write(RenderRows(model_, 1, ReportLastRow(message), utf8_));
}

// The run never changes the cursor's visibility or shape on a terminal, so
// the cursor is as it was at start-up: nothing to write.
void ScreenConsole::RestoreCursor() {}

uint16_t LogConsole::Line(std::string_view text) {
  std::string line = GlyphText(text, utf8_);
  line += '\n';
  return device_.Write(line);
}

void LogConsole::Stopped(int64_t count) { (void)Line(IntToText(count, 5).view()); }

void LogConsole::Interrupted(std::string_view mark) { (void)Line(mark); }

void LogConsole::Report(uint16_t number, std::string_view message) {
  std::string out = "Program halted.\n";
  out += ErrorRow(number) + "\n";
  std::size_t start = 0;
  for (;;) {
    std::size_t lf = message.find('\n', start);
    out += GlyphText(message.substr(start, lf == std::string_view::npos ? lf : lf - start), utf8_);
    out += '\n';
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  out += std::string(TextScreen::kCols, '-') + "\n";
  (void)device_.Write(out);
}

}  // namespace kestrel
