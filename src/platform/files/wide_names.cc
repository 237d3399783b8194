/*
 * Converts names one character at a time between code page 437 bytes and UTF-16; both ways back
 * share one reverse search, so they agree on which characters are lacking.
 */
#include "platform/files/wide_names.h"

#include "platform/codepage/cp437.h"

namespace kestrel {

std::u16string WideFromDos(std::string_view dos) {
  std::u16string wide;
  wide.reserve(dos.size());
  for (char c : dos) {
    auto byte = static_cast<unsigned char>(c);
    wide.push_back(byte < 0x80 ? char16_t{byte} : static_cast<char16_t>(Cp437Glyph(byte)));
  }
  return wide;
}

namespace {

// The code page 437 byte of `unit`, or -1.
int DosByte(char16_t unit) {
  if (unit < 0x80) return unit;
  // Only the upper half is searched: U+00E9 gives 0x82, but U+263A, drawn for byte 1, gives -1.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Cp437Glyph(static_cast<unsigned char>(byte)) == unit) return byte;
  }
  return -1;
}

}  // namespace

bool DosFromWide(std::u16string_view wide, std::string* dos) {
  // Built apart from *dos, so that a false return leaves the caller's string untouched.
  std::string out;
  out.reserve(wide.size());
  for (char16_t unit : wide) {
    const int byte = DosByte(unit);
    if (byte < 0) return false;
    out.push_back(static_cast<char>(byte));
  }
  *dos = std::move(out);
  return true;
}

std::string DosFromWideMarked(std::u16string_view wide) {
  std::string out;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const int byte = DosByte(wide[i]);
    out.push_back(byte < 0 ? kOutsideCodePage : static_cast<char>(byte));
    // A character beyond the first 65,536 takes two units: one mark.
    const bool pair = wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size() &&
                      wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000;
    // Skips the low half: D83D DE00 gives one "?", as does a surrogate standing alone.
    if (pair) ++i;
  }
  return out;
}

}  // namespace kestrel
