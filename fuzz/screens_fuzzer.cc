// The whole of kestrel-screens in-process on a fuzzed program and a fuzzed
// Pascal file, the page written. Layout: a flags byte (bit 0: a Pascal file
// is given, bit 1: the page is written, bit 2: standard output is a
// terminal, bit 3: it lacks UTF-8, bit 4: the table of USE CUSTOMER is
// there), the program's length (two bytes), the program, then the Pascal.
// Invariants: the run ends with 0, 1 or 2; the page is valid UTF-8 with
// every grid 25 rows of 80 cells and no byte of the inputs raw in its
// markup; the text form is whole rows; nothing is written but the page, no
// input changes and no handle stays open.
#include <string>

#include "byte_source.h"
#include "fuzz_check.h"
#include "kestrel_screens/screens_run.h"
#include "support/fake_platform.h"
#include "support/table_builder.h"

namespace kestrel::fuzz {
namespace {

std::size_t Count(const std::string& text, const std::string& what, std::size_t from = 0,
                  std::size_t to = std::string::npos) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what, from); at < to && at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

void CheckPage(const std::string& page) {
  KESTREL_FUZZ_REQUIRE(ValidUtf8(page), "the page is valid UTF-8");
  KESTREL_FUZZ_REQUIRE(page.find("<script") == std::string::npos, "the page runs no script");
  for (char c : page) {
    const auto b = static_cast<unsigned char>(c);
    KESTREL_FUZZ_REQUIRE(b >= 0x20 || c == '\n', "no control byte reaches the page");
  }
  const std::string grid = "<div class=\"grid\"";
  for (std::size_t at = page.find(grid); at != std::string::npos;) {
    const std::size_t next = page.find(grid, at + grid.size());
    const std::size_t end = page.find("</div>", at);
    KESTREL_FUZZ_REQUIRE(end != std::string::npos && end < next, "a grid ends before the next");
    KESTREL_FUZZ_REQUIRE(Count(page, "<span class=\"r\">", at, end) == 25, "a grid has 25 rows");
    KESTREL_FUZZ_REQUIRE(
        Count(page, "<i>", at, end) + Count(page, "<i class=\"g\">", at, end) == 25 * 80,
        "a grid has 80 cells a row");
    // Every "<" in a grid opens the form's own markup: input bytes are
    // escaped.
    for (std::size_t lt = page.find('<', at + 1); lt < end; lt = page.find('<', lt + 1)) {
      const std::string_view tag = std::string_view(page).substr(lt, 7);
      KESTREL_FUZZ_REQUIRE(tag.rfind("<span ", 0) == 0 || tag.rfind("</span>", 0) == 0 ||
                               tag.rfind("<i>", 0) == 0 || tag.rfind("<i cla", 0) == 0 ||
                               tag.rfind("</i>", 0) == 0,
                           "a grid holds only its own markup");
    }
    at = next;
  }
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  const uint8_t flags = in.Byte();
  const std::size_t program_size = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
  const std::string program = in.Bytes(program_size);
  const std::string pascal = in.Rest();

  testing::FakePlatform p;
  testing::FakeConsole out;
  out.terminal = (flags & 4) != 0;
  out.utf8 = (flags & 8) == 0;
  p.files.AddFile("/work/P.PRG", program);
  p.files.AddFile("/work/P.PAS", pascal);
  const std::string table =
      testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}});
  if (flags & 16) p.files.AddFile("/work/CUSTOMER.DBF", table);

  std::vector<std::string> args;
  if (flags & 2) args = {"--html", "page.html"};
  args.push_back("P");
  if (flags & 1) args.push_back("P.PAS");
  const int code = screens::RunScreens(args, p.platform, out);

  KESTREL_FUZZ_REQUIRE(code == 0 || code == 1 || code == 2, "the exit code is 0, 1 or 2");
  KESTREL_FUZZ_REQUIRE(p.files.open_handles() == 0, "no handle stays open");
  KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/P.PRG") == program, "the program is unchanged");
  KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/P.PAS") == pascal, "the Pascal is unchanged");
  if (flags & 16) {
    KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/CUSTOMER.DBF") == table, "the table is unchanged");
  }
  std::vector<std::string> names;
  KESTREL_FUZZ_REQUIRE(p.files.ListDirectory("/work", &names) == 0, "the folder is listed");
  const std::size_t expected =
      2 + ((flags & 16) ? 1 : 0) + (p.files.Exists("/work/page.html") ? 1 : 0);
  KESTREL_FUZZ_REQUIRE(names.size() == expected, "nothing is written but the page");
  if (const auto page = p.files.Contents("/work/page.html")) {
    KESTREL_FUZZ_REQUIRE((flags & 2) != 0, "a page only when asked");
    fuzz::CheckPage(*page);
  }
  if (!out.terminal) {
    KESTREL_FUZZ_REQUIRE(fuzz::ValidUtf8(out.bytes), "the text form is valid UTF-8");
    KESTREL_FUZZ_REQUIRE(out.bytes.empty() || out.bytes.back() == '\n',
                         "the text form ends its lines");
  }
  return 0;
}
