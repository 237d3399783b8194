// A whole run of kestrel in-process over the fake platform, with a fuzzed
// command line, environment (COUNTRY, locale), input, table and schedule of
// faults (one file call failing, a failing console, no memory, a signal at
// some look), against the same run without faults.
//
// Layout: the form of the command line, flags (bit 0: the console is a
// terminal; bit 1: COUNTRY set; bit 2: a locale set; bit 3: no memory; bit 4:
// the console fails; bit 5: the table is dBASE II), the read block, the call
// that fails and its code, the look a signal arrives at and which signal,
// the COUNTRY and locale choices, three damaged table bytes (position,
// value), then the program.
//
// Invariants: the input and the table keep their bytes (the table named as
// the output too, unless its header is no dBASE table's); no file, memory or
// handler is left behind; the output is a prefix of the clean run's made of
// whole lines; the exit code is the one the console and standard output
// show; after a failed write the count shown is the line whose bytes did
// not reach the file, with every line before it written.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "byte_source.h"
#include "driver/run_driver.h"
#include "faults/faulty_file_system.h"
#include "fuzz_check.h"
#include "platform/table/dbf_header.h"
#include "run/header_block.h"
#include "support/fake_platform.h"
#include "support/table_builder.h"

namespace kestrel::fuzz {
namespace {

constexpr const char* kIn = "/work/IN.PRG";
constexpr const char* kTable = "/work/CUSTOMER.DBF";

struct Setup {
  std::vector<std::string> args;
  std::string out;  // the output's path on the fake disk, or empty for none
  // The table named as the output and no dBASE table by its header (after
  // the damage): then it is an output like any other, else it is refused.
  bool table_may_change = false;
  bool terminal = false;
  std::map<std::string, std::string> env;
  std::size_t block = 64;
  std::string program, table;
  // The faults, left out of the clean run.
  std::optional<std::size_t> failing_call;
  uint16_t code = 0;
  std::optional<int> signal_at_look;
  int signal = kSignalInterrupt;
  bool no_memory = false;
  bool console_fails = false;
};

struct Result {
  int code = 0;
  std::optional<std::string> output, input, table;
  std::string console, std_out;
};

Result Run(const Setup& s, bool with_faults) {
  testing::FakePlatform p;
  p.files.AddFile(kIn, s.program);
  p.files.AddFile(kTable, s.table);
  p.files.AddDirectory("/work/SUB");
  p.console.terminal = s.terminal;
  p.env.vars = s.env;
  testing::FaultyFileSystem faulty(p.files);
  if (with_faults) {
    if (s.failing_call) faulty.FailCall(*s.failing_call, s.code);
    p.interrupts.arrive_at_look = s.signal_at_look;
    p.interrupts.signal = s.signal;
    p.memory.fail = s.no_memory;
    if (s.console_fails) p.console.fail_with = 29;
  }
  Platform platform{faulty, p.env, p.console, p.std_out, p.interrupts, p.clock, p.memory};
  Result r;
  {
    RunDriver run(platform, RunOptions{.read_block = s.block, .write_buffer = 512});
    r.code = run.Execute(s.args);
  }
  KESTREL_FUZZ_REQUIRE(p.files.open_handles() == 0, "no file is left open");
  KESTREL_FUZZ_REQUIRE(p.memory.live == 0, "no memory is left taken");
  KESTREL_FUZZ_REQUIRE(!p.interrupts.installed, "the signal handlers are restored");
  KESTREL_FUZZ_REQUIRE(!p.console.echo_quiet, "the terminal's echo is restored");
  if (!s.out.empty()) r.output = p.files.Contents(s.out);
  r.input = p.files.Contents(kIn);
  r.table = p.files.Contents(kTable);
  r.console = p.console.bytes;
  r.std_out = p.std_out.bytes;
  return r;
}

int LowByteCode(int number) { return (number & 0xFF) == 0 ? 1 : number & 0xFF; }

// The exit code that what the run showed stands for: the run-time error
// line, else the last report's number, else the signal's mark, else 0.
// Only the log console is read.
int CodeShown(const Result& r, bool read_console) {
  if (r.std_out.rfind("Runtime error ", 0) == 0)
    return LowByteCode(std::stoi(r.std_out.substr(14)));
  if (!read_console) return -1;
  if (std::size_t at = r.console.rfind("\nError # "); at != std::string::npos) {
    return LowByteCode(std::stoi(r.console.substr(at + 9, 3)));
  }
  const std::size_t last = r.console.rfind('\n', r.console.size() - 2);
  const std::string tail = r.console.substr(last == std::string::npos ? 0 : last + 1);
  if (tail == "^C\n") return 255;
  const struct {
    const char* name;
    int code;
  } marks[] = {{"SIGHUP", 129}, {"SIGQUIT", 131}, {"SIGTERM", 143}};
  for (const auto& m : marks) {
    if (tail.find(std::string("Stopped by ") + m.name) == 0) return m.code;
  }
  return 0;
}

std::size_t LinesIn(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++n;
  return n;
}

// The count the log console showed last when the run stopped in its line
// loop: a line of blanks and digits, or -1.
int64_t LastCountShown(const std::string& console) {
  std::size_t end = console.rfind('\n');
  if (end == std::string::npos) return -1;
  std::size_t start = console.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  // Before the count line only the line of the stop itself may follow.
  const std::string line = console.substr(start, end - start);
  if (line.empty() || line.find_first_not_of(" 0123456789") != std::string::npos) return -1;
  if (line.find_first_of("0123456789") == std::string::npos) return -1;
  return std::stoll(line);
}

Setup Decode(ByteSource& in) {
  Setup s;
  const uint8_t form = in.Byte();
  const uint8_t flags = in.Byte();
  const uint8_t block = in.Byte();
  const uint8_t call = in.Byte();
  const uint8_t code = in.Byte();
  const uint8_t look = in.Byte();
  const uint8_t signal = in.Byte();
  const uint8_t country = in.Byte();
  const uint8_t locale = in.Byte();
  uint8_t damage[6];
  for (uint8_t& d : damage) d = in.Byte();
  s.program = in.Rest();

  s.terminal = (flags & 1) != 0;
  s.no_memory = (flags & 8) != 0;
  s.console_fails = (flags & 16) != 0;
  s.block = block < 0xF0 ? 1 + block % 64 : std::size_t{1} << (block & 0x0F);
  const std::vector<testing::FieldSpec> fields = {
      {"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}, {"DUE", 'D', 8}, {"PAID", 'L', 1}};
  s.table = (flags & 32) != 0 ? testing::DbaseIITable(fields) : testing::DbaseIIITable(fields);
  for (int i = 0; i < 3; ++i) {
    if (damage[2 * i] != 0)
      s.table[damage[2 * i] % s.table.size()] = static_cast<char>(damage[2 * i + 1]);
  }
  if (call != 0) {
    s.failing_call = call - 1u;
    static const uint16_t kCodes[] = {2, 3, 4, 5, 6, 8, 29, 30, 101, 150, 152, 160, 161, 162};
    s.code = kCodes[code % std::size(kCodes)];
  }
  if (look != 0) s.signal_at_look = look;
  static const int kSignals[] = {kSignalInterrupt, kSignalTerminate, kSignalHangUp, kSignalQuit};
  s.signal = kSignals[signal % std::size(kSignals)];
  static const char* const kCountries[] = {"1", "49", "33", "044", "", "abc", "41", "351"};
  if ((flags & 2) != 0) s.env["COUNTRY"] = kCountries[country % std::size(kCountries)];
  static const char* const kLocaleNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  static const char* const kLocales[] = {"de_DE.UTF-8", "C", "en_US.UTF-8", "fr_FR@euro",
                                         "POSIX",       "",  "pt_BR",       "de_CH.UTF-8"};
  if ((flags & 4) != 0) {
    s.env[kLocaleNames[locale % 3]] = kLocales[(locale / 3) % std::size(kLocales)];
  }

  // The command line.
  switch (form % 10) {
    case 0:
      s.args = {"IN"};
      s.out = "/work/IN.PAS";
      break;
    case 1:
      s.args = {"IN.PRG", "OUT.PAS"};
      s.out = "/work/OUT.PAS";
      break;
    case 2:
      s.args = {"in.prg", "SUB/OUT.PAS"};
      s.out = "/work/SUB/OUT.PAS";
      break;
    case 3:
      s.args = {"IN.PRG", "NODIR/OUT.PAS"};
      break;
    case 4:
      s.args = {(form & 8) != 0 ? "--help" : "-V"};
      break;
    case 5:
      s.args = {};
      break;
    case 6:
      s.args = {"IN.PRG", "in.prg"};  // the input as the output: refused
      break;
    case 7:
      s.args = {"NOPE"};
      break;
    case 8:
    case 9: {
      // The table as the output, by its name or another spelling of it:
      // refused and kept while it is a table.
      s.args = {"IN.PRG", form % 10 == 8 ? "CUSTOMER.DBF" : "customer.dbf"};
      const auto* head = reinterpret_cast<const unsigned char*>(s.table.data());
      if (!IsDbaseTable(head, std::min(s.table.size(), kHeaderReadSize))) {
        s.out = kTable;
        s.table_may_change = true;
      }
      break;
    }
  }
  return s;
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  const fuzz::Setup s = fuzz::Decode(in);
  const fuzz::Result clean = fuzz::Run(s, false);
  const fuzz::Result r = fuzz::Run(s, true);
  for (const fuzz::Result* run : {&clean, &r}) {
    KESTREL_FUZZ_REQUIRE(run->input == s.program, "the input keeps its bytes");
    if (!s.table_may_change) {
      KESTREL_FUZZ_REQUIRE(run->table == s.table, "the table keeps its bytes");
    }
    const int shown = fuzz::CodeShown(*run, !s.terminal && !(run == &r && s.console_fails));
    KESTREL_FUZZ_REQUIRE(shown < 0 || shown == run->code, "the exit code is the one shown");
  }
  if (s.out.empty()) return 0;
  const std::string& clean_out = clean.output.value_or("");
  const std::string& out = r.output.value_or("");
  // A file in the output's place stays as it was until the output is cut.
  if (s.table_may_change && out == s.table) return 0;
  KESTREL_FUZZ_REQUIRE(clean_out.compare(0, out.size(), out) == 0 && out.size() <= clean_out.size(),
                       "the output is a prefix of the clean run's");
  KESTREL_FUZZ_REQUIRE(out.empty() || out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") == 0,
                       "the output is made of whole lines");
  // A failed write of a translated line: the count stops at that line.
  if (!s.terminal && r.std_out.find(" at 0001:016A.") != std::string::npos) {
    const int64_t count = fuzz::LastCountShown(r.console);
    if (count > 0) {
      KESTREL_FUZZ_REQUIRE(fuzz::LinesIn(out) == kHeaderLines + static_cast<std::size_t>(count) - 1,
                           "the count shown is the first line not written");
    }
  }
  return 0;
}
