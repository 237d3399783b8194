/*
 * Pins how command text becomes a run: SplitArguments cuts it into arguments, FileNamesFromArgs
 * derives the input and output names from them, and InfoRequestOf recognises a request for help or
 * version, whose words InfoText supplies. JoinArguments goes the other way and also labels failed
 * cases. The name and option rules are tables walked in a loop.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "driver/kestrel_texts.h"
#include "platform/system/system_help.h"
#include "version.h"

namespace kestrel {
namespace {

TEST(CommandLine, ArgumentsAreRunsAbove32) {
  EXPECT_EQ(SplitArguments(""), std::vector<std::string>{});
  EXPECT_EQ(SplitArguments(" \t "), std::vector<std::string>{});
  EXPECT_EQ(SplitArguments("FOO"), std::vector<std::string>{"FOO"});
  // The literal is broken after \x01 because a hex escape takes in every hex digit that follows,
  // and the B and A of BAZ are hex digits.
  EXPECT_EQ(SplitArguments("  FOO\tBAR\x01"
                           "BAZ "),
            (std::vector<std::string>{"FOO", "BAR", "BAZ"}));
  EXPECT_EQ(SplitArguments("\"A B\""), (std::vector<std::string>{"\"A", "B\""}));
  // 0xE9 is 233, but -23 in a signed char, so the test against 32 has to be made on unsigned
  // values or this byte would separate arguments.
  EXPECT_EQ(SplitArguments("\x7F\xE9"), std::vector<std::string>{"\x7F\xE9"});
  // Process arguments holding blanks split again: there is no quoting.
  EXPECT_EQ(SplitArguments(JoinArguments({"MY FILE", "", "OUT"})),
            (std::vector<std::string>{"MY", "FILE", "OUT"}));
}

TEST(CommandLine, NamesAreDefaulted) {
  struct Case {
    std::vector<std::string> args;
    std::string in, out;
  } cases[] = {
      {{"FOO"}, "FOO.PRG", "FOO.PAS"},
      {{"FOO.TXT"}, "FOO.TXT", "FOO.PAS"},
      {{"FOO."}, "FOO.", "FOO.PAS"},
      {{"foo"}, "foo.PRG", "foo.PAS"},
      {{"FOO", "BAR"}, "FOO.PRG", "BAR"},
      {{"FOO", "BAR", "BAZ"}, "FOO.PRG", "FOO.PAS"},
      {{"..\\SRC\\FOO"}, "..\\SRC\\FOO", ".PAS"},
      {{"C:\\WORK.V2\\FOO"}, "C:\\WORK.V2\\FOO", "C:\\WORK.PAS"},
      {{"FOO.PAS"}, "FOO.PAS", "FOO.PAS"},
  };
  for (const auto& c : cases) {
    FileNames names = FileNamesFromArgs(c.args);
    // The label reads args[0], so each row needs at least one argument.
    EXPECT_EQ(names.in, c.in) << c.args[0];
    EXPECT_EQ(names.out, c.out) << c.args[0];
  }
}

TEST(CommandLine, OnlyExactFirstArgumentsAreOptions) {
  struct Case {
    std::vector<std::string> args;
    InfoRequest request;
  } cases[] = {
      {{"--help"}, InfoRequest::kHelp},
      {{"-h"}, InfoRequest::kHelp},
      {{"--version"}, InfoRequest::kVersion},
      {{"-V"}, InfoRequest::kVersion},
      {{"--help", "FOO"}, InfoRequest::kHelp},
      {{}, InfoRequest::kNone},
      {{"FOO", "--help"}, InfoRequest::kNone},
      {{"--HELP"}, InfoRequest::kNone},
      {{"-H"}, InfoRequest::kNone},
      {{"-v"}, InfoRequest::kNone},
      {{"--help="}, InfoRequest::kNone},
      {{"-"}, InfoRequest::kNone},
      {{"-x"}, InfoRequest::kNone},
  };
  for (const auto& c : cases) {
    // The label joins the arguments instead of reading args[0], because one row has none.
    EXPECT_EQ(InfoRequestOf(c.args), c.request) << JoinArguments(c.args);
  }
}

TEST(CommandLine, InfoTexts) {
  EXPECT_EQ(InfoText(InfoRequest::kVersion),
            std::string("Kestrel - V01.00 (release ") + kReleaseVersion + ")\n");
  const std::string help = InfoText(InfoRequest::kHelp);
  EXPECT_EQ(help.substr(0, help.find('\n')), "Kestrel <infile> [<outfile>]");
  // The manual's name comes from ThisSystemsHelp, so the check holds on whichever system the test
  // is built for.
  EXPECT_NE(help.find(ThisSystemsHelp().kestrel_manual), std::string::npos);
  // Every way a run ends from outside has its code in the sentence, and
  // the free-form run's own.
  EXPECT_NE(help.find("\nKestrel --free-form <infile> [<outfile>]\n"), std::string::npos);
  for (const char* code :
       {"255 after Ctrl-C", "its low 8 bits", "120 for a complete --free-form"}) {
    EXPECT_NE(help.find(code), std::string::npos) << code;
  }
  std::size_t widest = 0;
  for (std::size_t at = 0, end; at < help.size(); at = end + 1) {
    end = help.find('\n', at);
    // The newline is not counted: in "ab\ncde\n" the widths are 2 and 3, and at moves from 0 to 3.
    widest = std::max(widest, end - at);
  }
  EXPECT_LE(widest, 79u) << "a line of the help is wider than the console leaves";
  EXPECT_EQ(help.find('\r'), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace kestrel
