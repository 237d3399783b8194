// What the locale variables say, read the same way wherever they are set:
// the first of a category's variables that is set and not empty decides.
#pragma once

#include <optional>
#include <string>

#include "platform/system/system.h"

namespace kestrel {

// Whether the first set of LC_ALL, LC_CTYPE and LANG names UTF-8.
bool LocaleIsUtf8(Environment& env);

// The locale that numbers follow: the first set of LC_ALL, LC_NUMERIC and LANG.
std::optional<std::string> NumericLocale(Environment& env);

}  // namespace kestrel
