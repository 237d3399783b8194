// Writes a generated screen program of about the asked size, CR LF lines.
//
//   gen_program MEGABYTES OUT.PRG
#include <cstdio>
#include <cstdlib>
#include <string>

#include "program_lines.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_program MEGABYTES OUT.PRG\n");
    return 2;
  }
  // Counts decimal megabytes; text that is not a number gives 0, which leaves the file empty.
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10) * 1000000ULL;
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  kestrel::bench::ProgramLines lines;
  std::string block;
  unsigned long long written = 0;
  while (written < target) {
    block.clear();
    // Both limits are tested before a whole line is added, so the file ends with a complete line
    // and passes the target by less than one.
    while (block.size() < (1u << 20) && written + block.size() < target) {
      block += lines.Next();
      block += "\r\n";
    }
    if (std::fwrite(block.data(), 1, block.size(), out) != block.size()) {
      std::perror(argv[2]);
      return 1;
    }
    written += block.size();
  }
  // Buffered bytes may be written only here, so a full disk can first show at the close.
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
