/*
 * Picks a console's encoding by tests in a fixed order, the first match deciding.
 */
#include "platform/system/console_encoding.h"

#include "platform/system/locale_env.h"

namespace kestrel {

ConsoleEncoding ChooseConsoleEncoding(const ConsoleFacts& facts) {
  using Form = ConsoleEncoding::Form;
  // Comes first, so a wide window gets UTF-8 even when code_page is 437.
  if (facts.wide_console || facts.code_page == kUtf8CodePage) return {Form::kUtf8, 0};
  if (facts.code_page != 0) return {Form::kCodePage, facts.code_page};
  return facts.locale_utf8 ? ConsoleEncoding{Form::kUtf8, 0} : ConsoleEncoding{Form::kAscii, 0};
}

ConsoleFacts LocaleConsoleFacts(Environment& env) {
  ConsoleFacts facts;
  // The other facts stay false and 0, so ChooseConsoleEncoding reaches its locale test.
  facts.locale_utf8 = LocaleIsUtf8(env);
  return facts;
}

}  // namespace kestrel
