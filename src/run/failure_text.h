// The fixed text of every failure number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// The text of the one failure whose report is made at compile time.
inline constexpr std::string_view kInsufficientMemoryText = "Insufficient memory";

// "Undefined error" for a number without a text.
std::string_view FailureText(uint16_t number);

// The text and the number, as a message names a failure to the user:
// "Access denied (failure 5)".
std::string FailureWords(uint16_t number);

}  // namespace kestrel
