// Lines of a generated screen program, in the mix that screen templates
// produce: comments, @ SAY, @ BOX, CLEAR, READ, SELECT and ordinary
// statements with quotes, each without its line end. No USE or GET, so that
// a translator without tables can take the same lines. The sequence is the
// same on every run.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel::bench {

class ProgramLines {
 public:
  std::string Next();

 private:
  uint32_t Below(uint32_t bound);
  const char* Pick(const char* const* list, std::size_t n);
  std::string Text(uint32_t words);
  void Coord(std::string& s, uint32_t bound);

  uint64_t state_ = 0x9E3779B97F4A7C15ULL;  // xorshift64
};

}  // namespace kestrel::bench
