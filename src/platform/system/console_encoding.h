// The one choice of how console text becomes bytes, for every front end on
// both systems. Each system's layer gathers what it can see of the console
// (ConsoleFacts); ChooseConsoleEncoding decides; the console device then
// takes the front ends' text as UTF-8 and writes it in that encoding.
#pragma once

#include "platform/system/system.h"

namespace kestrel {

struct ConsoleFacts {
  bool wide_console = false;  // a Windows console window, written in UTF-16
  // Windows: the code page of the console the process is attached to, else
  // the ANSI code page, for a console redirected to a file or a pipe. 0 on
  // a system without code pages.
  unsigned code_page = 0;
  // LC_ALL, LC_CTYPE or LANG names UTF-8: read only where there are no
  // code pages.
  bool locale_utf8 = false;
};

struct ConsoleEncoding {
  enum class Form {
    kUtf8,      // UTF-8 bytes (or UTF-16 to a Windows console window)
    kCodePage,  // the bytes of code_page; "?" for a character it lacks
    kAscii,     // printable ASCII, "?" for every other character
  };
  Form form = Form::kAscii;
  unsigned code_page = 0;

  // Whether the device takes UTF-8 text: else the front ends write ASCII.
  bool TakesUtf8() const { return form != Form::kAscii; }
};

inline constexpr unsigned kUtf8CodePage = 65001;

// A window takes every character; a code page of UTF-8 (chcp 65001) gets
// UTF-8, any other code page its own bytes. Where there is a code page it
// alone decides: a locale variable naming UTF-8 (the shells of MSYS and
// Cygwin set one on Windows) changes nothing, so that every stream of a
// program is written in one encoding. Without code pages the locale
// decides: UTF-8 where it names it, else ASCII.
ConsoleEncoding ChooseConsoleEncoding(const ConsoleFacts& facts);

// The facts of a system without code pages: the locale's alone.
ConsoleFacts LocaleConsoleFacts(Environment& env);

}  // namespace kestrel
