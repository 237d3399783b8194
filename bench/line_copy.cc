// The floor that the translator is measured against: splits the input into
// lines at CR (an LF right after it belongs to the line end) and writes each
// back with CR LF, translating nothing; 1 MiB reads and writes.
//
//   line_copy IN OUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBlock = 1 << 20;

bool WriteAll(int fd, const char* p, std::size_t n) {
  while (n != 0) {
    ssize_t w = write(fd, p, n);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: line_copy IN OUT\n");
    return 2;
  }
  int in = open(argv[1], O_RDONLY);
  int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) {
    std::perror("line_copy");
    return 1;
  }
  std::vector<char> ibuf(kBlock);
  std::vector<char> obuf(kBlock + 2);
  std::size_t used = 0;
  bool skip_lf = false;
  ssize_t got;
  while ((got = read(in, ibuf.data(), kBlock)) > 0) {
    const char* p = ibuf.data();
    const char* end = p + got;
    while (p < end) {
      if (skip_lf) {
        skip_lf = false;
        if (*p == '\n' && ++p == end) break;
      }
      const char* cr =
          static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
      const char* stop = cr != nullptr ? cr : end;
      // A line's bytes and its CR LF, through the output buffer.
      for (std::size_t n = static_cast<std::size_t>(stop - p); n != 0;) {
        std::size_t room = kBlock - used;
        std::size_t take = n < room ? n : room;
        std::memcpy(obuf.data() + used, p, take);
        used += take;
        p += take;
        n -= take;
        if (used == kBlock) {
          if (!WriteAll(out, obuf.data(), used)) return 1;
          used = 0;
        }
      }
      if (cr == nullptr) break;
      obuf[used++] = '\r';
      obuf[used++] = '\n';
      if (used >= kBlock) {
        if (!WriteAll(out, obuf.data(), used)) return 1;
        used = 0;
      }
      p = cr + 1;
      skip_lf = true;
    }
  }
  if (got < 0 || !WriteAll(out, obuf.data(), used)) return 1;
  return close(out) == 0 && close(in) == 0 ? 0 : 1;
}
