/*
 * Gathers the three settings, each read even when an earlier one would decide, and leaves the
 * choice to ChooseDecimalSeparator.
 */
#include "run/decimal_setting.h"

#include "platform/system/locale_env.h"
#include "translate/decimal_separator.h"

namespace kestrel {

DecimalSeparator DecimalSeparatorFromEnvironment(Environment& env) {
  const std::optional<std::string> country = env.Get("COUNTRY");
  const std::optional<std::string> locale = NumericLocale(env);
  return ChooseDecimalSeparator(country, locale, env.SystemCountry());
}

}  // namespace kestrel
