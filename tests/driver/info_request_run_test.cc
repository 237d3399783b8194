// Help and version as whole runs: what reaches standard output and the
// console, the exit code, and that no file is touched.
#include <gtest/gtest.h>

#include "driver/kestrel_texts.h"
#include "driver/run_driver.h"
#include "run/command_line.h"
#include "support/fake_platform.h"

namespace kestrel {
namespace {

TEST(InfoRequestRun, HelpAndVersionTouchNoFile) {
  struct Case {
    std::vector<std::string> args;
    InfoRequest shown;
  } cases[] = {
      {{"--help"}, InfoRequest::kHelp},
      {{"-h", "MENU"}, InfoRequest::kHelp},
      {{"--version"}, InfoRequest::kVersion},
      {{"-V"}, InfoRequest::kVersion},
  };
  for (const auto& c : cases) {
    testing::FakePlatform p;
    p.files.AddFile("/work/MENU.PRG", "CLEAR\r\n");
    RunDriver run(p.platform);
    EXPECT_EQ(run.Execute(c.args), 0) << c.args[0];
    EXPECT_EQ(p.std_out.bytes, InfoText(c.shown)) << c.args[0];
    EXPECT_EQ(p.console.bytes, "") << c.args[0];
    EXPECT_FALSE(p.files.Exists("/work/MENU.PAS")) << c.args[0];
    EXPECT_EQ(p.files.open_handles(), 0);
    EXPECT_FALSE(p.interrupts.installed);
  }
}

// A failed write of the text is decided as every failed console write: a
// signal that cut it short ends the run as that signal.
TEST(InfoRequestRun, AFailedWriteIsNotSuccess) {
  struct Case {
    const char* what;
    std::optional<int> signal_at_look;
    int code;
  } cases[] = {
      {"no signal", std::nullopt, 101},
      {"Ctrl-C pending", 1, 255},
  };
  for (const Case& c : cases) {
    testing::FakePlatform p;
    p.std_out.fail_with = 101;
    p.interrupts.arrive_at_look = c.signal_at_look;
    RunDriver run(p.platform);
    EXPECT_EQ(run.Execute({"--help"}), c.code) << c.what;
    EXPECT_EQ(p.console.bytes, "") << c.what;
    EXPECT_FALSE(p.interrupts.installed) << c.what;
  }
}

// Anything else that begins with "-" is still a file name.
TEST(InfoRequestRun, OtherDashNamesAreFiles) {
  for (const char* name : {"-x", "--HELP", "-v"}) {
    testing::FakePlatform p;
    p.files.AddFile(std::string("/work/") + name + ".PRG", "CLEAR\r\n");
    RunDriver run(p.platform);
    EXPECT_EQ(run.Execute({name}), 0) << name;
    EXPECT_EQ(p.files.Contents(std::string("/work/") + name + ".PAS").has_value(), true) << name;
    EXPECT_EQ(p.std_out.bytes, "") << name;
  }
}

}  // namespace
}  // namespace kestrel
