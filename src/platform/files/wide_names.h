// File names between the run's code page 437 bytes and the UTF-16 of a
// system whose names are Unicode. Bytes below 128 stand for themselves (so
// a control byte stays a control byte, which no name may hold); the upper
// half takes the characters code page 437 draws there.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

std::u16string WideFromDos(std::string_view dos);

// False when a character has no code page 437 byte: such a name cannot be
// spoken of in the run's own terms.
bool DosFromWide(std::u16string_view wide, std::string* dos);

// What stands for a character that code page 437 lacks: "?", which no
// Windows name can hold, so that the name is never taken for another.
inline constexpr char kOutsideCodePage = '?';
// `wide` in code page 437, each character it lacks as kOutsideCodePage.
std::string DosFromWideMarked(std::u16string_view wide);

}  // namespace kestrel
