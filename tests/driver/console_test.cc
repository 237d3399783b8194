// The two forms of the console, call by call: the bytes each sends for the
// same calls. The log form sends plain lines and never a control or escape
// byte; the screen form draws the count in place and the report window.
#include "driver/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fake_platform.h"

namespace kestrel {
namespace {

using testing::CapturingSink;
using testing::FakeClock;

const std::string kHyphens(80, '-');
// The screen form's first text turns blinking off: console text never blinks.
const std::string kNoBlink = "\x1b[25m";

std::string ScreenBytes(const std::string& drawn) {
  return drawn.empty() ? drawn : kNoBlink + drawn;
}

struct Case {
  const char* label;
  std::function<void(Console&)> calls;
  std::string log, screen;
};

void Ignore(uint16_t) {}

TEST(ConsoleForms, SameCallsBothForms) {
  const Case cases[] = {
      {"a line", [](Console& c) { Ignore(c.Line("FOO.PRG -> FOO.PAS")); }, "FOO.PRG -> FOO.PAS\n",
       "FOO.PRG -> FOO.PAS\r\n"},
      {"a line holding control bytes",
       [](Console& c) { Ignore(c.Line(std::string("\x1b[2J\x9b\x07\0", 7))); },
       "\u2190[2J\u00a2\u2022 \n", "\u2190[2J\u00a2\a \r\n"},
      {"the first count", [](Console& c) { Ignore(c.Progress(1)); }, "", "    1\b\b\b\b\b"},
      {"a count too soon after the last",
       [](Console& c) {
         Ignore(c.Progress(1));
         Ignore(c.Progress(257));
       },
       "", "    1\b\b\b\b\b"},
      {"a wide count", [](Console& c) { Ignore(c.Progress(123456)); }, "", "123456\b\b\b\b\b\b"},
      {"settled before a wait",
       [](Console& c) {
         Ignore(c.Progress(1));
         c.ShowCountBeforeWait(9);
       },
       "", "    1\b\b\b\b\b    9\b\b\b\b\b"},
      {"settled on the count shown",
       [](Console& c) {
         Ignore(c.Progress(4));
         c.ShowCountBeforeWait(4);
       },
       "", "    4\b\b\b\b\b"},
      {"stopped", [](Console& c) { c.Stopped(7); }, "    7\n", "    7\b\b\b\b\b"},
      {"interrupted after a count",
       [](Console& c) {
         Ignore(c.Progress(3));
         c.Interrupted("^C");
       },
       "^C\n", "    3\b\b\b\b\b    3^C\r\n"},
      {"interrupted before any count", [](Console& c) { c.Interrupted("^C"); }, "^C\n", "^C\r\n"},
      {"ended by a signal after a count",
       [](Console& c) {
         Ignore(c.Progress(3));
         c.Interrupted("Stopped by SIGTERM: the output is incomplete.");
       },
       "Stopped by SIGTERM: the output is incomplete.\n",
       "    3\b\b\b\b\b    3\r\nStopped by SIGTERM: the output is incomplete.\r\n"},
      {"ended by a signal before any count",
       [](Console& c) { c.Interrupted("Stopped by SIGHUP: the output is incomplete."); },
       "Stopped by SIGHUP: the output is incomplete.\n",
       "Stopped by SIGHUP: the output is incomplete.\r\n"},
      {"cursor left as the user had it", [](Console& c) { c.RestoreCursor(); }, "", ""},
  };
  for (const Case& c : cases) {
    for (bool screen : {false, true}) {
      CapturingSink sink;
      FakeClock clock;
      clock.step = 10;  // the clock hardly moves: no count is redrawn by time
      TextScreen model;
      LogConsole log(sink, /*utf8=*/true);
      ScreenConsole drawn(model, sink, clock, /*utf8=*/true);
      c.calls(screen ? static_cast<Console&>(drawn) : log);
      EXPECT_EQ(sink.bytes, screen ? ScreenBytes(c.screen) : c.log)
          << c.label << (screen ? ", screen form" : ", log form");
    }
  }
}

TEST(ConsoleForms, ScreenRedrawsTheCountOnceItsPaceHasPassed) {
  CapturingSink sink;
  FakeClock clock;
  TextScreen model;
  ScreenConsole console(model, sink, clock, true);
  Ignore(console.Progress(1));  // drawn; each look at the clock moves it on by `step`
  clock.step = 49999;           // one look: just under the pace of 50 ms
  Ignore(console.Progress(257));
  EXPECT_EQ(sink.bytes, ScreenBytes("    1\b\b\b\b\b"));
  clock.step = 1;  // one more: exactly the pace since the last draw
  Ignore(console.Progress(513));
  EXPECT_EQ(sink.bytes, ScreenBytes("    1\b\b\b\b\b  513\b\b\b\b\b"));
}

TEST(ConsoleForms, Reports) {
  const std::string message = "Failure to open /work/\x1b[2JX.DBF [OpenDbf]";
  CapturingSink log_sink;
  LogConsole log(log_sink, /*utf8=*/false);
  log.Report(2, message);
  EXPECT_EQ(log_sink.bytes,
            "Program halted.\nError #   2 (File not found)\n"
            "Failure to open /work/?[2JX.DBF [OpenDbf]\n" +
                kHyphens + "\n");
  CapturingSink two_lines;
  LogConsole(two_lines, true).Report(215, "first\nsecond");
  EXPECT_NE(two_lines.bytes.find("\nfirst\nsecond\n" + kHyphens + "\n"), std::string::npos)
      << two_lines.bytes;

  CapturingSink screen_sink;
  FakeClock clock;
  TextScreen model;
  ScreenConsole screen(model, screen_sink, clock, /*utf8=*/false);
  screen.Report(2, message);
  EXPECT_EQ(screen_sink.bytes.rfind("\a\r\n\x1b[1;1H", 0), 0u) << screen_sink.bytes;
  // The message's own escape byte is drawn as a glyph: the only escapes are
  // those of cursor moves and colours.
  EXPECT_EQ(screen_sink.bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(screen_sink.bytes.find("/work/?[2JX.DBF"), std::string::npos);
}

TEST(ConsoleForms, LogFormSendsNoControlByteButLineFeeds) {
  CapturingSink sink;
  LogConsole log(sink, /*utf8=*/true);
  std::string every_byte;
  for (int b = 1; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  Ignore(log.Line(every_byte));
  log.Report(2, every_byte);
  log.Stopped(3);
  log.Interrupted("^C");
  for (char c : sink.bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u == '\n') continue;
    ASSERT_TRUE(u >= 0x20 && u != 0x7F) << "control byte " << static_cast<int>(u);
  }
}

}  // namespace
}  // namespace kestrel
