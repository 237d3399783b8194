// The fixed text of every failure number.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

// "Undefined error" for a number without a text.
std::string_view FailureText(uint16_t number);

}  // namespace kestrel
