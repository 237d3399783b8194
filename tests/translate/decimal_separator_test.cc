/*
 * Checks how the decimal separator is chosen, with one table of cases for each of two steps.
 * CountryCodeFromSetting turns the text of a country setting into a number, and
 * ChooseDecimalSeparator weighs that setting, the system's own country and the locale against each
 * other. The first table fixes how odd text is read, the second which source wins and which
 * countries take a comma.
 */
#include "translate/decimal_separator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrel {
namespace {

// Blanks are dropped first, and then three characters count: " 4 9" gives 49, but "0049" is read
// as 004 and gives 4. A dollar sign starts hexadecimal, so $31 is 3 * 16 + 1 = 49.
TEST(DecimalSeparator, CountryValues) {
  struct Case {
    std::string value;
    int code;
  } cases[] = {
      {"049", 49},  {"49", 49},  {" 4 9", 49}, {"33,5", 0}, {"$31", 49},
      {"-49", -49}, {"+33", 33}, {"39", 39},   {"034", 34}, {"1", 1},
      {"$", 0},     {"abc", 0},  {"000", 0},   {"0049", 4}, {"$1f", 31},
  };
  for (const Case& c : cases) EXPECT_EQ(CountryCodeFromSetting(c.value), c.code) << c.value;
}

// A country setting that is present but unreadable still decides: "33,5" reads as 0 and gives a
// point in spite of de_DE. Only an absent or empty one passes the choice on.
TEST(DecimalSeparator, ChosenOnceFromCountryOrLocale) {
  using S = DecimalSeparator;
  struct Case {
    std::optional<std::string> country, locale;
    S sep;
    std::optional<int> system = std::nullopt;  // the system's own country setting
  } cases[] = {
      {"049", std::nullopt, S::kComma},
      {"49", "en_US.UTF-8", S::kComma},
      {" 4 9", std::nullopt, S::kComma},
      {"33,5", "de_DE.UTF-8", S::kPoint},
      {"$31", std::nullopt, S::kComma},
      {"-49", std::nullopt, S::kPoint},
      {"", "de_DE.UTF-8", S::kComma},
      {std::nullopt, "de_DE.UTF-8", S::kComma},
      {std::nullopt, "fr_FR", S::kComma},
      {std::nullopt, "es_ES@euro", S::kComma},
      {std::nullopt, "it_IT.ISO-8859-1", S::kComma},
      {std::nullopt, "de_AT.UTF-8", S::kPoint},
      {std::nullopt, "C.UTF-8", S::kPoint},
      {std::nullopt, std::nullopt, S::kPoint},
      // Where the system keeps a country of its own, it stands behind COUNTRY
      // and before the locale variables.
      {std::nullopt, std::nullopt, S::kComma, 49},
      {std::nullopt, "de_DE.UTF-8", S::kPoint, 1},
      {"001", std::nullopt, S::kPoint, 33},
      {"", std::nullopt, S::kComma, 34},
      {std::nullopt, std::nullopt, S::kPoint, 0},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> country, locale;
    if (c.country) country = *c.country;
    if (c.locale) locale = *c.locale;
    EXPECT_EQ(ChooseDecimalSeparator(country, locale, c.system), c.sep)
        << (c.country ? *c.country : "unset") << " / " << (c.locale ? *c.locale : "unset") << " / "
        << (c.system ? std::to_string(*c.system) : "no system country");
  }
}

}  // namespace
}  // namespace kestrel
