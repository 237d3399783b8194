// The locale variables of a category, in the order the C library reads
// them: the first that is set and not empty decides, the others are not read.
#include "platform/system/locale_env.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace kestrel {
namespace {

struct Case {
  const char* why;
  std::map<std::string, std::string> vars;
  std::optional<std::string> numeric;
  bool utf8;
};

TEST(LocaleEnv, TheFirstSetVariableOfTheCategoryDecides) {
  const Case cases[] = {
      {"nothing set", {}, std::nullopt, false},
      {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", true},
      {"LC_ALL before the others",
       {{"LC_ALL", "C"},
        {"LC_NUMERIC", "de_DE"},
        {"LC_CTYPE", "en_US.UTF-8"},
        {"LANG", "fr_FR.utf8"}},
       "C",
       false},
      {"an empty LC_ALL counts as unset",
       {{"LC_ALL", ""}, {"LC_NUMERIC", "de_DE"}, {"LANG", "C.UTF-8"}},
       "de_DE",
       true},
      {"each category its own variable",
       {{"LC_NUMERIC", "de_DE"}, {"LC_CTYPE", "C.UTF8"}, {"LANG", "C"}},
       "de_DE",
       true},
      {"LC_CTYPE is no numeric variable", {{"LC_CTYPE", "de_DE"}}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    testing::FakeEnvironment env;
    env.vars = c.vars;
    EXPECT_EQ(NumericLocale(env), c.numeric) << c.why;
    EXPECT_EQ(LocaleIsUtf8(env), c.utf8) << c.why;
  }
}

}  // namespace
}  // namespace kestrel
