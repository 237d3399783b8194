// The header block as an output file holds it: each line, then CR LF.
#pragma once

#include <string>

#include "run/header_block.h"

namespace kestrel::testing {

inline std::string HeaderBytes(const std::string& out_name) {
  std::string bytes;
  for (const std::string& line : HeaderLines(out_name)) bytes += line + "\r\n";
  return bytes;
}

}  // namespace kestrel::testing
