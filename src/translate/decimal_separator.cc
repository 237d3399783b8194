/*
 * Reduces a country setting, a system country code or a locale name to one number, and that number
 * to a comma or a point. Code 0 stands for no usable country and gives the point.
 */
#include "translate/decimal_separator.h"

#include <string>

namespace kestrel {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int CountryCodeFromSetting(std::string_view value) {
  std::string text;
  for (char c : value) {
    if (c != ' ') text.push_back(c);
  }
  // The cut comes before the zeros are dropped: "049,850" gives "049" and then 49, but "0049"
  // gives "004" and then 4. With three characters at most, the sums below cannot overflow.
  text = text.substr(0, 3);
  std::size_t zeros = text.find_first_not_of('0');
  text.erase(0, zeros == std::string::npos ? text.size() : zeros);
  if (text.empty()) return 0;
  if (text[0] == '$') {
    if (text.size() == 1) return 0;
    int v = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
      int d = HexDigit(text[i]);
      if (d < 0) return 0;
      v = v * 16 + d;
    }
    // "$31" gives 3 * 16 + 1 = 49.
    return v;
  }
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return 0;
  int v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
  }
  return negative ? -v : v;
}

int CountryCodeFromLocale(std::string_view locale) {
  std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return 0;
  std::string_view territory = locale.substr(underscore + 1);
  // "de_DE.UTF-8" leaves "DE"; without a "." or "@" the whole rest is kept.
  territory = territory.substr(0, territory.find_first_of(".@"));
  if (territory == "FR") return 33;
  if (territory == "ES") return 34;
  if (territory == "IT") return 39;
  if (territory == "DE") return 49;
  return 0;
}

DecimalSeparator SeparatorForCountry(int code) {
  switch (code) {
    case 33:
    case 34:
    case 39:
    case 49:
      return DecimalSeparator::kComma;
    default:
      return DecimalSeparator::kPoint;
  }
}

DecimalSeparator ChooseDecimalSeparator(std::optional<std::string_view> country,
                                        std::optional<std::string_view> locale,
                                        std::optional<int> system_code) {
  int code = 0;
  // The first source present decides alone. A COUNTRY of "abc" gives 0 and so the point, even
  // where the system's code is 49.
  if (country && !country->empty()) {
    code = CountryCodeFromSetting(*country);
  } else if (system_code) {
    code = *system_code;
  } else if (locale) {
    code = CountryCodeFromLocale(*locale);
  }
  return SeparatorForCountry(code);
}

}  // namespace kestrel
