/*
 * Looks through locale variables in order of precedence; the first with a value is returned or
 * tested for UTF-8.
 */
#include "platform/system/locale_env.h"

#include <initializer_list>

#include "platform/ascii_case.h"

namespace kestrel {
namespace {

std::optional<std::string> FirstSet(Environment& env, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::optional<std::string> value = env.Get(name);
    // A variable set to nothing counts as unset, so the next name is tried.
    if (value && !value->empty()) return value;
  }
  return std::nullopt;
}

}  // namespace

bool LocaleIsUtf8(Environment& env) {
  const std::optional<std::string> locale = FirstSet(env, {"LC_ALL", "LC_CTYPE", "LANG"});
  if (!locale) return false;
  const std::string upper = AsciiUpper(*locale);
  // Only the deciding variable counts: LC_ALL=C beats LANG=en_US.UTF-8 and gives false.
  return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
}

std::optional<std::string> NumericLocale(Environment& env) {
  return FirstSet(env, {"LC_ALL", "LC_NUMERIC", "LANG"});
}

}  // namespace kestrel
