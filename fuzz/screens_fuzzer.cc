// The whole of kestrel-screens in-process on a fuzzed program and a fuzzed
// Pascal file, the page written. Layout: a flags byte (bit 0: a Pascal file
// is given, bit 1: the page is written, bit 2: standard output is a
// terminal, bit 3: it lacks UTF-8, bit 4: the table of USE CUSTOMER is
// there, bit 5: the faults' bytes follow), where bit 5 is set the faults'
// bytes (the console's columns; what stands where the page goes; the look a
// Ctrl-C arrives at; the file call that fails and its code; the allocation
// that fails, two bytes), then the program's length (two bytes), the
// program, then the Pascal.
// Invariants: the run ends with 0, 1 or 2; the page is valid UTF-8 with
// every grid 25 rows of 80 cells and no byte of the inputs raw in its
// markup; the text form is whole rows; nothing is written but the page, no
// input changes and no handle stays open. A page replaces only an earlier
// page of kestrel-screens, and only when asked; a run that ends with 0 or 1
// has written it; no work file is left.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "failing_new.h"
#include "faults/faulty_file_system.h"
#include "fuzz_check.h"
#include "kestrel_screens/screens_run.h"
#include "preview/page_file.h"
#include "support/fake_platform.h"
#include "support/table_builder.h"

namespace kestrel::fuzz {
namespace {

// The page's checks run on every input and its pages are large: they walk
// it once, byte by byte, without the string searches whose comparisons the
// fuzzer would otherwise trace at each step.
#define KESTREL_UNTRACED __attribute__((no_sanitize("coverage")))

KESTREL_UNTRACED bool At(const std::string& s, std::size_t i, std::string_view what) {
  if (s.size() - i < what.size()) return false;
  for (std::size_t k = 0; k < what.size(); ++k) {
    if (s[i + k] != what[k]) return false;
  }
  return true;
}

KESTREL_UNTRACED bool ValidUtf8(const std::string& s) {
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

// A grid from its opening tag to the "</div>" that closes it: 25 rows, none
// showing more than 80 glyphs (an entity is one), and every "<" in it opens
// the form's own markup (input bytes are escaped). Returns where the grid
// ends.
KESTREL_UNTRACED std::size_t CheckGrid(const std::string& page, std::size_t at) {
  std::size_t rows = 0, depth = 0, glyphs = 0;
  bool in_row = false;  // within a row's text, counting its glyphs
  std::size_t row_depth = 0;
  for (std::size_t i = at; i < page.size(); ++i) {
    const char c = page[i];
    if (c != '<') {
      // A glyph starts at every byte but a UTF-8 continuation, and an
      // entity's "&" stands for its whole.
      if (in_row && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        if (c == '&') {
          while (i < page.size() && page[i] != ';') ++i;
        }
        ++glyphs;
      }
      continue;
    }
    const bool closing = At(page, i, "</");
    const std::size_t name = i + (closing ? 2 : 1);
    const bool div = At(page, name, "div"), span = At(page, name, "span");
    KESTREL_FUZZ_REQUIRE(div || span || At(page, name, "i>") || At(page, name, "i ") ||
                             At(page, name, "b>") || At(page, name, "b "),
                         "a grid holds only its own markup");
    if (!closing && At(page, i, "<span class=\"r\">")) {
      ++rows;
      in_row = true;
      glyphs = 0;
      row_depth = 0;
    } else if (in_row && span) {
      if (!closing) {
        ++row_depth;
      } else if (row_depth-- == 0) {
        in_row = false;
        KESTREL_FUZZ_REQUIRE(glyphs <= 80, "a row shows at most 80 cells");
      }
    }
    if (div && !closing) ++depth;
    if (div && closing && --depth == 0) {
      KESTREL_FUZZ_REQUIRE(rows == 25, "a grid has 25 rows");
      return i;
    }
    while (i < page.size() && page[i] != '>') ++i;
  }
  KESTREL_FUZZ_REQUIRE(false, "a grid ends");
  return page.size();
}

KESTREL_UNTRACED void CheckPage(const std::string& page) {
  KESTREL_FUZZ_REQUIRE(ValidUtf8(page), "the page is valid UTF-8");
  for (std::size_t i = 0; i < page.size(); ++i) {
    const auto b = static_cast<unsigned char>(page[i]);
    KESTREL_FUZZ_REQUIRE(b >= 0x20 || b == '\n', "no control byte reaches the page");
    if (b != '<') continue;
    KESTREL_FUZZ_REQUIRE(!At(page, i, "<script"), "the page runs no script");
    if (At(page, i, "<div class=\"grid\"")) i = CheckGrid(page, i);
  }
}

}  // namespace
}  // namespace kestrel::fuzz

namespace kestrel::fuzz {
namespace {

constexpr const char* kPage = "/work/page.html";
constexpr const char* kPart = "/work/page.html.kestrel-screens-part";

// What stands where the page goes, before the run.
enum class Place { kNothing, kOldPage, kSomeonesFile, kDirectory, kTable, kOurPart, kSomeonesPart };

struct Faults {
  int columns = 0;
  Place place = Place::kNothing;
  std::optional<int> ctrl_c_at_look;
  std::optional<std::size_t> failing_call;
  uint16_t code = 0;
  std::size_t failing_allocation = 0;
};

Faults DecodeFaults(ByteSource& in) {
  Faults f;
  f.columns = in.Byte();
  f.place = static_cast<Place>(in.Byte() % 7);
  if (const uint8_t look = in.Byte(); look != 0) f.ctrl_c_at_look = look;
  const uint8_t call = in.Byte(), code = in.Byte();
  if (call != 0) {
    f.failing_call = call - 1u;
    static const uint16_t kCodes[] = {2, 3, 4, 5, 6, 8, 29, 30, 32, 101, 150, 152, 160, 161, 162};
    f.code = kCodes[code % std::size(kCodes)];
  }
  f.failing_allocation = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
  return f;
}

std::optional<std::string> PlaceBytes(Place place, const std::string& table) {
  const std::string old_page =
      "<!DOCTYPE html>\n" + std::string(screens::kPageMark) + "\nan old page\n";
  switch (place) {
    case Place::kOldPage:
    case Place::kOurPart:
      return old_page;
    case Place::kSomeonesFile:
    case Place::kSomeonesPart:
      return std::string("someone's notes\r\n");
    case Place::kTable:
      return table;
    default:
      return std::nullopt;
  }
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  using fuzz::Place;
  fuzz::ByteSource in(data, size);
  const uint8_t flags = in.Byte();
  const fuzz::Faults f = (flags & 32) != 0 ? fuzz::DecodeFaults(in) : fuzz::Faults{};
  const std::size_t program_size = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
  const std::string program = in.Bytes(program_size);
  const std::string pascal = in.Rest();

  testing::FakePlatform p;
  testing::FakeConsole out;
  out.terminal = (flags & 4) != 0;
  out.utf8 = (flags & 8) == 0;
  out.columns = f.columns;
  p.files.AddFile("/work/P.PRG", program);
  p.files.AddFile("/work/P.PAS", pascal);
  const std::string table =
      testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}});
  if (flags & 16) p.files.AddFile("/work/CUSTOMER.DBF", table);
  const bool at_part = f.place == Place::kOurPart || f.place == Place::kSomeonesPart;
  const std::optional<std::string> before = fuzz::PlaceBytes(f.place, table);
  if (f.place == Place::kDirectory) p.files.AddDirectory(fuzz::kPage);
  if (before) p.files.AddFile(at_part ? fuzz::kPart : fuzz::kPage, *before);
  p.interrupts.arrive_at_look = f.ctrl_c_at_look;
  testing::FaultyFileSystem faulty(p.files);
  if (f.failing_call) faulty.FailCall(*f.failing_call, f.code);
  Platform platform{faulty, p.env, p.console, p.std_out, p.interrupts, p.clock, p.memory};

  std::vector<std::string> args;
  if (flags & 2) args = {"--html", "page.html"};
  args.push_back("P");
  if (flags & 1) args.push_back("P.PAS");
  fuzz::FailAllocationAt(f.failing_allocation);
  const int code = screens::RunScreens(args, platform, out);
  const bool allocation_failed = fuzz::StopFailingAllocations();

  KESTREL_FUZZ_REQUIRE(code == 0 || code == 1 || code == 2, "the exit code is 0, 1 or 2");
  KESTREL_FUZZ_REQUIRE(p.files.open_handles() == 0, "no handle stays open");
  KESTREL_FUZZ_REQUIRE(!p.interrupts.installed, "the signal handling is put back");
  KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/P.PRG") == program, "the program is unchanged");
  KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/P.PAS") == pascal, "the Pascal is unchanged");
  if (flags & 16) {
    KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/CUSTOMER.DBF") == table, "the table is unchanged");
  }
  const std::optional<std::string> page =
      f.place == Place::kDirectory ? std::nullopt : p.files.Contents(fuzz::kPage);
  const bool replaceable = f.place == Place::kNothing || f.place == Place::kOldPage || at_part;
  if (f.place == Place::kDirectory) {
    FileInfo info;
    KESTREL_FUZZ_REQUIRE(p.files.Stat(fuzz::kPage, &info) == 0 && info.is_directory,
                         "the directory stays");
  } else if (page != (at_part ? std::nullopt : before)) {
    // A run may end with 2 after its page is whole (no memory for the text
    // form): the page then stands, whole.
    KESTREL_FUZZ_REQUIRE((flags & 2) != 0 && replaceable && page.has_value(),
                         "only a page asked replaces, and only an earlier page of its own");
  }
  if (code != 2 && (flags & 2) != 0 && replaceable) {
    KESTREL_FUZZ_REQUIRE(page.has_value(), "a run that ends with 0 or 1 writes the page asked");
  }
  const std::optional<std::string> part = p.files.Contents(fuzz::kPart);
  if (f.place == Place::kSomeonesPart) {
    KESTREL_FUZZ_REQUIRE(part == before, "someone's file in the work file's place stays");
  } else if (f.place != Place::kOurPart && !(f.failing_call && f.code == 32) &&
             !allocation_failed) {
    // A call failing with 32 stands for another run writing the work file:
    // that run's file stays. Where no memory is left the fake disk's own
    // removal may fail, as the system's, which takes none, does not.
    KESTREL_FUZZ_REQUIRE(!part, "no work file is left");
  }
  std::vector<std::string> names;
  KESTREL_FUZZ_REQUIRE(p.files.ListDirectory("/work", &names) == 0, "the folder is listed");
  const std::size_t expected =
      2 + ((flags & 16) ? 1 : 0) + (page || f.place == Place::kDirectory ? 1 : 0) + (part ? 1 : 0);
  KESTREL_FUZZ_REQUIRE(names.size() == expected, "nothing is written but the page");
  if (page && page != before) {
    KESTREL_FUZZ_REQUIRE((flags & 2) != 0, "a page only when asked");
    fuzz::CheckPage(*page);
  }
  if (!out.terminal && !allocation_failed) {
    KESTREL_FUZZ_REQUIRE(fuzz::ValidUtf8(out.bytes), "the text form is valid UTF-8");
    KESTREL_FUZZ_REQUIRE(out.bytes.empty() || out.bytes.back() == '\n',
                         "the text form ends its lines");
  }
  return 0;
}
