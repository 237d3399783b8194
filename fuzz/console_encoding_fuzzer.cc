// The console's encoding from fuzzed facts and locale variables, and
// fuzzed text written through the real POSIX console to a pipe in the
// glyphs that encoding takes.
//
// Layout: flags (bit 0: a Windows console window; bit 1: a code page is
// given; bits 2-4: which of LC_ALL, LC_CTYPE and LANG are set), the code
// page (two bytes), then the variables' values, each ended by a NUL, then
// the text.
//
// Invariants: the choice follows its rule (a window or code page 65001
// takes UTF-8, another code page its own bytes, else the first set locale
// variable, in any case, naming UTF-8); the console takes UTF-8 exactly
// where that choice does; the pipe receives exactly the glyphs of the text,
// one printable character for each byte, never a control code.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "byte_source.h"
#include "fuzz_check.h"
#include "platform/codepage/cp437.h"
#include "platform/system/console_encoding.h"
#include "platform/system/posix_system.h"
#include "support/fake_platform.h"

namespace kestrel::fuzz {
namespace {

std::string UpTo(ByteSource& in, char end) {
  std::string s;
  for (std::string c = in.Bytes(1); !c.empty() && c[0] != end; c = in.Bytes(1)) s += c;
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The rule, written out once more from its words.
bool ExpectUtf8Locale(const testing::FakeEnvironment& env) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    auto it = env.vars.find(name);
    if (it == env.vars.end() || it->second.empty()) continue;
    const std::string up = Upper(it->second);
    return up.find("UTF-8") != std::string::npos || up.find("UTF8") != std::string::npos;
  }
  return false;
}

// Each code point of UTF-8 text, or false where it is no valid UTF-8.
template <class Each>
bool ForEachCodePoint(const std::string& s, Each each) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    each(cp);
    i += n;
  }
  return true;
}

// One pipe for the whole run of the fuzzer, its reading end drained after
// each input.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    KESTREL_FUZZ_REQUIRE(::pipe(fds) == 0, "a pipe is made");
    read = fds[0];
    write = fds[1];
    ::fcntl(read, F_SETFL, O_NONBLOCK);
  }
  std::string Drain() const {
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = ::read(read, buf, sizeof buf)) > 0;)
      all.append(buf, static_cast<std::size_t>(n));
    return all;
  }
};

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  static const fuzz::Pipe pipe;
  fuzz::ByteSource in(data, size);
  const uint8_t flags = in.Byte();
  const unsigned page = static_cast<unsigned>(in.Byte()) << 8 | in.Byte();
  testing::FakeEnvironment env;
  const char* const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (int i = 0; i < 3; ++i) {
    if ((flags >> (2 + i)) & 1) env.vars[names[i]] = fuzz::UpTo(in, '\0');
  }
  const std::string text = in.Rest();

  ConsoleFacts facts = LocaleConsoleFacts(env);
  KESTREL_FUZZ_REQUIRE(facts.locale_utf8 == fuzz::ExpectUtf8Locale(env),
                       "the first set locale variable decides on UTF-8");
  KESTREL_FUZZ_REQUIRE(!facts.wide_console && facts.code_page == 0,
                       "the locale's facts name no window and no code page");
  facts.wide_console = (flags & 1) != 0;
  if (flags & 2) facts.code_page = page;
  const ConsoleEncoding chosen = ChooseConsoleEncoding(facts);
  using Form = ConsoleEncoding::Form;
  const Form want = facts.wide_console || facts.code_page == kUtf8CodePage ? Form::kUtf8
                    : facts.code_page != 0                                 ? Form::kCodePage
                    : facts.locale_utf8                                    ? Form::kUtf8
                                                                           : Form::kAscii;
  KESTREL_FUZZ_REQUIRE(chosen.form == want, "the encoding follows its rule");
  KESTREL_FUZZ_REQUIRE(chosen.code_page == (want == Form::kCodePage ? facts.code_page : 0),
                       "only a code page's encoding names one");

  PosixConsole console(pipe.write, env);
  KESTREL_FUZZ_REQUIRE(!console.IsTerminal(), "a pipe is no terminal");
  KESTREL_FUZZ_REQUIRE(console.Utf8() == facts.locale_utf8, "the console takes UTF-8 as chosen");
  const std::string glyphs = GlyphText(text, console.Utf8());
  KESTREL_FUZZ_REQUIRE(console.Write(glyphs) == 0, "the pipe takes the text");
  KESTREL_FUZZ_REQUIRE(pipe.Drain() == glyphs, "the pipe receives the glyphs as they are");
  std::size_t shown = 0;
  const bool valid = fuzz::ForEachCodePoint(glyphs, [&](char32_t cp) {
    ++shown;
    KESTREL_FUZZ_REQUIRE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0),
                         "no control code reaches the console");
    KESTREL_FUZZ_REQUIRE(console.Utf8() || cp < 0x7F, "without UTF-8 only ASCII");
  });
  KESTREL_FUZZ_REQUIRE(valid, "the glyphs are valid UTF-8");
  KESTREL_FUZZ_REQUIRE(shown == text.size(), "one glyph for each byte");
  return 0;
}
