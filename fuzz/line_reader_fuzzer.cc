// The input line reader on fuzzed raw bytes read in fuzzed block sizes, and
// then a whole run in-process over the same bytes. Layout: a block size
// byte, a flags byte (bit 0: the console is a terminal), then the input.
// Invariants: the reader gives exactly the lines of the reference model
// below and reads nothing after the block that holds the first Ctrl-Z; the
// run writes the header block and one output line per input line, each the
// line that ConvertLine makes of it, up to the line whose table lookup ends
// the run, with that failure's exit code; a complete run counts as many lines
// as it wrote; the input never changes and no handle stays open.
#include <algorithm>

#include "byte_source.h"
#include "driver/kestrel_texts.h"
#include "driver/run_driver.h"
#include "fuzz_check.h"
#include "platform/table/dbf_table.h"
#include "run/console_text.h"
#include "run/header_block.h"
#include "run/line_reader.h"
#include "support/fake_platform.h"
#include "support/header_bytes.h"
#include "support/recording_reporter.h"
#include "translate/convert_line.h"
#include "translate/decimal_separator.h"

namespace kestrel::fuzz {
namespace {

constexpr const char* kIn = "/work/IN.PRG";

// The line model, written plainly: the input ends at the first Ctrl-Z; a CR
// ends a line and an LF right after it belongs to that line end; when the
// first block read holds more lone LFs than CRs, an LF ends a line too; a
// line keeps its first 255 characters; text after the last line end is one
// more line.
std::vector<std::string> ReferenceLines(std::string_view input, std::size_t block) {
  input = input.substr(0, input.find('\x1a'));
  const std::string_view first = input.substr(0, block);
  std::size_t crs = 0, lone_lfs = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] == '\r') ++crs;
    if (first[i] == '\n' && (i == 0 || first[i - 1] != '\r')) ++lone_lfs;
  }
  const bool lf_ends = lone_lfs > crs;
  std::vector<std::string> lines;
  std::string current;
  bool pending = false;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    if (c == '\r' || (lf_ends && c == '\n')) {
      lines.push_back(current.substr(0, kMaxLine));
      current.clear();
      pending = false;
      if (c == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
      pending = true;
    }
  }
  if (pending) lines.push_back(current.substr(0, kMaxLine));
  return lines;
}

void CheckReader(const std::string& input, std::size_t block,
                 const std::vector<std::string>& want) {
  testing::FakeFileSystem fs;
  fs.AddFile(kIn, input);
  // Any read past the block that holds the first Ctrl-Z fails.
  if (std::size_t z = input.find('\x1a'); z != std::string::npos) {
    fs.read_error[kIn] = 30;
    fs.read_error_after = (z / block + 1) * block;
  }
  FileHandle handle = -1;
  KESTREL_FUZZ_REQUIRE(fs.OpenRead(kIn, &handle) == 0, "the input opens");
  LineReader reader(fs, handle, nullptr, block);
  LineText line;
  std::size_t count = 0;
  while (reader.Next(line)) {
    KESTREL_FUZZ_REQUIRE(count < want.size(), "no line beyond the model's");
    KESTREL_FUZZ_REQUIRE(line.view() == want[count], "each line as the model reads it");
    ++count;
  }
  KESTREL_FUZZ_REQUIRE(reader.error() == 0, "nothing is read after the first Ctrl-Z");
  KESTREL_FUZZ_REQUIRE(count == want.size(), "every line of the model");
  KESTREL_FUZZ_REQUIRE(!reader.Next(line), "the end stays the end");

  // The run's way over the same input gives the same lines.
  FileHandle again = -1;
  KESTREL_FUZZ_REQUIRE(fs.OpenRead(kIn, &again) == 0, "the input opens again");
  LineReader each(fs, again, nullptr, block);
  count = 0;
  each.ForEachLine([&](LineText l) {
    KESTREL_FUZZ_REQUIRE(count < want.size() && l.view() == want[count],
                         "ForEachLine gives each line as the model reads it");
    ++count;
  });
  KESTREL_FUZZ_REQUIRE(each.error() == 0 && count == want.size(),
                       "ForEachLine gives every line of the model");
}

// What the run must leave: the output file and the exit code, found by
// translating the model's lines one by one against the same disk.
struct Expected {
  std::string output;
  int code = 0;
};

Expected ExpectRun(const std::string& input, const std::vector<std::string>& lines) {
  testing::FakeFileSystem fs;
  fs.AddFile(kIn, input);
  fs.AddFile("/work/OUT.PAS", "{");
  testing::RecordingReporter reporter;
  DbfTables tables(fs, reporter);
  // A USE of the output is refused, as the run refuses it.
  FileInfo output;
  KESTREL_FUZZ_REQUIRE(fs.Stat("/work/OUT.PAS", &output) == 0, "the model's output is there");
  tables.KeepApartFrom(output);
  LineTranslator translator(tables, ChooseDecimalSeparator(std::nullopt, std::nullopt));
  Expected e;
  e.output = testing::HeaderBytes("OUT.PAS");
  try {
    for (const std::string& line : lines)
      e.output += translator.ConvertLine(Line(line)).str() + "\r\n";
  } catch (const testing::Reported& r) {
    e.code = (r.number & 0xFF) == 0 ? 1 : r.number & 0xFF;
  }
  return e;
}

void CheckRun(const std::string& input, std::size_t block, bool terminal,
              const std::vector<std::string>& lines) {
  testing::FakePlatform p;
  p.files.AddFile(kIn, input);
  p.console.terminal = terminal;
  RunDriver run(p.platform, RunOptions{.read_block = block, .write_buffer = 512});
  const int code = run.Execute({"IN.PRG", "OUT.PAS"});
  const Expected e = ExpectRun(input, lines);
  KESTREL_FUZZ_REQUIRE(code == e.code, "the exit code of the line that ends the run, else 0");
  KESTREL_FUZZ_REQUIRE(p.files.Contents("/work/OUT.PAS") == e.output,
                       "the header block and one translated line per input line");
  KESTREL_FUZZ_REQUIRE(p.std_out.bytes.empty(), "no run-time error line");
  if (code == 0) {
    KESTREL_FUZZ_REQUIRE(run.line_count() == static_cast<int64_t>(lines.size()),
                         "the count is the number of lines");
    if (!terminal) {
      const std::string summary = SummaryText(run.line_count()) + "\n";
      const std::string& c = p.console.bytes;
      KESTREL_FUZZ_REQUIRE(
          c.size() >= summary.size() && c.substr(c.size() - summary.size()) == summary,
          "the summary counts the lines written");
    }
  }
  KESTREL_FUZZ_REQUIRE(p.files.Contents(kIn) == input, "the input is only read");
  KESTREL_FUZZ_REQUIRE(p.files.open_handles() == 0, "every file is closed at the end");
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  const uint8_t b = in.Byte();
  const std::size_t block = b < 0xF0 ? 1 + b % 64 : std::size_t{1} << (b & 0x0F);
  const bool terminal = (in.Byte() & 1) != 0;
  const std::string input = in.Rest();
  const std::vector<std::string> lines = fuzz::ReferenceLines(input, block);
  fuzz::CheckReader(input, block, lines);
  fuzz::CheckRun(input, block, terminal, lines);
  return 0;
}
