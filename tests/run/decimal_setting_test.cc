// Every front end reads its decimal separator from the environment here:
// COUNTRY first, then the system's own country setting, then the locale.
#include "run/decimal_setting.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace kestrel {
namespace {

TEST(DecimalSetting, CountryThenTheSystemsSettingThenTheLocale) {
  using S = DecimalSeparator;
  const struct {
    const char* why;
    std::map<std::string, std::string> vars;
    std::optional<int> system;
    S sep;
  } cases[] = {
      {"nothing set", {}, std::nullopt, S::kPoint},
      {"the locale alone", {{"LC_NUMERIC", "de_DE.UTF-8"}}, std::nullopt, S::kComma},
      {"the system's setting before the locale", {{"LANG", "de_DE.UTF-8"}}, 1, S::kPoint},
      {"COUNTRY before the system's setting", {{"COUNTRY", "049"}}, 1, S::kComma},
      {"COUNTRY before the locale",
       {{"COUNTRY", "1"}, {"LC_ALL", "fr_FR"}},
       std::nullopt,
       S::kPoint},
  };
  for (const auto& c : cases) {
    testing::FakeEnvironment env;
    env.vars = c.vars;
    env.system_country = c.system;
    EXPECT_EQ(DecimalSeparatorFromEnvironment(env), c.sep) << c.why;
  }
}

}  // namespace
}  // namespace kestrel
