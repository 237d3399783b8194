// What the locale variables say about the console's character set, read the
// same way wherever they are set.
#pragma once

#include "platform/system/system.h"

namespace kestrel {

// Whether the first set of LC_ALL, LC_CTYPE and LANG names UTF-8.
bool LocaleIsUtf8(Environment& env);

}  // namespace kestrel
