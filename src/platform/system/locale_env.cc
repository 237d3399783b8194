#include "platform/system/locale_env.h"

#include "platform/ascii_case.h"

namespace kestrel {

bool LocaleIsUtf8(Environment& env) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::optional<std::string> v = env.Get(name);
    if (v && !v->empty()) {
      const std::string upper = AsciiUpper(*v);
      return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
    }
  }
  return false;
}

}  // namespace kestrel
