// The decimal separator, chosen once at start-up from the country code:
// the COUNTRY variable when it is set and not empty, else the system's
// current country: the system's own setting where it keeps one, else the
// territory of the locale.
#pragma once

#include <optional>
#include <string_view>

#include "translate/number_text.h"

namespace kestrel {

// The country code that a COUNTRY value gives: blanks removed, the first
// three characters, leading zeros dropped, then a signed decimal number or
// "$" and hexadecimal digits; 0 for any other form.
int CountryCodeFromSetting(std::string_view value);

// The country code of a locale name such as "de_DE.UTF-8"; 0 without a
// territory or for a territory outside the four that use a decimal comma.
int CountryCodeFromLocale(std::string_view locale);

DecimalSeparator SeparatorForCountry(int code);

// The one place that decides: `country` is COUNTRY's value if set; else
// `system_code`, the system's own country setting where it has one; else
// `locale`, the first set and non-empty of LC_ALL, LC_NUMERIC and LANG.
DecimalSeparator ChooseDecimalSeparator(std::optional<std::string_view> country,
                                        std::optional<std::string_view> locale,
                                        std::optional<int> system_code = std::nullopt);

}  // namespace kestrel
