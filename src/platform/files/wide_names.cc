/*
 * Converts names one character at a time, both ways through Cp437Glyph: called directly for one,
 * searched for a match for the other.
 */
#include "platform/files/wide_names.h"

#include "platform/codepage/cp437.h"

namespace kestrel {

std::u16string WideFromDos(std::string_view dos) {
  std::u16string wide;
  wide.reserve(dos.size());
  for (char c : dos) {
    // A signed char would make bytes from 0x80 up negative, and they would pass the ASCII test.
    auto byte = static_cast<unsigned char>(c);
    wide.push_back(byte < 0x80 ? char16_t{byte} : static_cast<char16_t>(Cp437Glyph(byte)));
  }
  return wide;
}

bool DosFromWide(std::u16string_view wide, std::string* dos) {
  std::string out;
  out.reserve(wide.size());
  for (char16_t unit : wide) {
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    int found = -1;
    for (int byte = 0x80; byte <= 0xFF && found < 0; ++byte) {
      if (Cp437Glyph(static_cast<unsigned char>(byte)) == unit) found = byte;
    }
    // *dos is still untouched here, so a failure leaves the caller's string alone.
    if (found < 0) return false;
    out.push_back(static_cast<char>(found));
  }
  *dos = std::move(out);
  return true;
}

}  // namespace kestrel
