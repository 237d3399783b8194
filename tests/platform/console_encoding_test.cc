// The one choice of console encoding, from what each system can see.
#include "platform/system/console_encoding.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace kestrel {
namespace {

using Form = ConsoleEncoding::Form;

// The rows fix a precedence: a console window gives UTF-8 whatever its code page, then a nonzero
// code page decides, and the locale counts only where the page is 0.
TEST(ConsoleEncoding, ChosenFromTheConsoleItself) {
  const struct {
    const char* what;
    ConsoleFacts facts;
    Form form;
    // Nonzero only with kCodePage: the UTF-8 rows expect 0 even where the facts hold 850 or 65001.
    unsigned code_page;
  } cases[] = {
      {"Linux, C locale", {false, 0, false}, Form::kAscii, 0},
      {"Linux, UTF-8 locale", {false, 0, true}, Form::kUtf8, 0},
      {"a Windows console window", {true, 850, false}, Form::kUtf8, 0},
      {"redirected, console in code page 850", {false, 850, false}, Form::kCodePage, 850},
      {"redirected, console in code page 437", {false, 437, false}, Form::kCodePage, 437},
      {"redirected, no console: the ANSI page", {false, 1252, false}, Form::kCodePage, 1252},
      {"redirected, chcp 65001", {false, 65001, false}, Form::kUtf8, 0},
      {"redirected, a UTF-8 locale beside code page 850", {false, 850, true}, Form::kCodePage, 850},
      {"redirected, a UTF-8 locale beside chcp 437", {false, 437, true}, Form::kCodePage, 437},
  };
  for (const auto& c : cases) {
    const ConsoleEncoding chosen = ChooseConsoleEncoding(c.facts);
    EXPECT_EQ(chosen.form, c.form) << c.what;
    EXPECT_EQ(chosen.code_page, c.code_page) << c.what;
    // True for kCodePage as well, so a true result does not mean the console itself is in UTF-8.
    EXPECT_EQ(chosen.TakesUtf8(), c.form != Form::kAscii) << c.what;
  }
}

TEST(ConsoleEncoding, LocaleFactsReadTheFirstVariableSet) {
  testing::FakeEnvironment env;
  env.vars["LANG"] = "de_DE.UTF-8";
  EXPECT_TRUE(LocaleConsoleFacts(env).locale_utf8);
  // LANG still names UTF-8 here, so the false below shows that LC_ALL is looked at first and ends
  // the search.
  env.vars["LC_ALL"] = "C";
  EXPECT_FALSE(LocaleConsoleFacts(env).locale_utf8);
  EXPECT_EQ(LocaleConsoleFacts(env).code_page, 0u);
}

}  // namespace
}  // namespace kestrel
