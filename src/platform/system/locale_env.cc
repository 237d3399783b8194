#include "platform/system/locale_env.h"

namespace kestrel {

bool LocaleIsUtf8(Environment& env) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::optional<std::string> v = env.Get(name);
    if (v && !v->empty()) {
      for (char& c : *v) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      return v->find("UTF-8") != std::string::npos || v->find("UTF8") != std::string::npos;
    }
  }
  return false;
}

}  // namespace kestrel
