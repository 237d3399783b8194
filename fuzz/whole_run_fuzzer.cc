// A whole run of kestrel in-process over the fake platform, with a fuzzed
// command line, environment (COUNTRY, locale), input, table and schedule of
// faults (one file call failing, a failing console, no memory, a signal at
// some look), against the same run without faults.
//
// Layout: the form of the command line, flags (bit 0: the console is a
// terminal; bit 1: COUNTRY set; bit 2: a locale set; bit 3: no memory; bit 4:
// the console fails; bit 5: the table is dBASE II; bit 6: --free-form; bit
// 7: the input's own bytes follow), the read block, the call that fails and
// its code, the look a signal arrives at and which signal, the COUNTRY and
// locale choices, three damaged table bytes (position, value); where bit 7
// is set, the allocation that fails (two bytes), the system's own country
// setting (0 for none), then COUNTRY and the locale each as a length byte
// and its bytes, in place of the choices; then the program.
//
// Invariants: a run whose allocation fails ends with 203, or as it would
// have with memory where the end was decided before; the input and the
// table keep their bytes (the table named as
// the output too, unless its header is no dBASE table's); no file, memory or
// handler is left behind; the output is made of whole lines, a prefix of the
// clean run's; the exit code is the one the console and standard output
// show; after a failed write the count shown is the line whose bytes did
// not reach the file, with every line before it written.
//
// Free form: no table stops the run, so the clean run of a program to an
// output completes, with 0 or 120; a run that completes writes one line of
// at most 255 characters for each program line, and its console names at
// least as many lines left for hand as its counts say, 120 standing for
// some; a fault on a table leaves its USE for hand, so the output is the
// clean run's up to a line that the faulty run left for hand.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "byte_source.h"
#include "driver/run_driver.h"
#include "failing_new.h"
#include "faults/faulty_file_system.h"
#include "fuzz_check.h"
#include "platform/table/dbf_header.h"
#include "platform/table/xbase_kind.h"
#include "run/header_block.h"
#include "run/line_reader.h"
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
  int system_country = 0;  // 0 for none
  std::size_t block = 64;
  std::string program, table;
  // The faults, left out of the clean run.
  std::optional<std::size_t> failing_call;
  uint16_t code = 0;
  std::optional<int> signal_at_look;
  int signal = kSignalInterrupt;
  bool no_memory = false;
  bool console_fails = false;
  bool free_form = false;
  std::size_t failing_allocation = 0;  // 0 for none
};

struct Result {
  int code = 0;
  std::optional<std::string> output, input, table;
  std::string console, std_out;
  bool allocation_failed = false;
  bool no_memory_at_start = false;  // the driver itself could not be made
};

Result Run(const Setup& s, bool with_faults) {
  testing::FakePlatform p;
  p.files.AddFile(kIn, s.program);
  p.files.AddFile(kTable, s.table);
  p.files.AddDirectory("/work/SUB");
  p.console.terminal = s.terminal;
  p.env.vars = s.env;
  if (s.system_country != 0) p.env.system_country = s.system_country;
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
  if (with_faults) FailAllocationAt(s.failing_allocation);
  // As the process runs it: no memory for the driver itself ends the run
  // before it starts, with its failure of memory at start; its run never
  // throws.
  bool made = false;
  try {
    RunDriver run(platform, RunOptions{.read_block = s.block, .write_buffer = 512});
    made = true;
    r.code = run.Execute(s.args);
  } catch (const std::bad_alloc&) {
    KESTREL_FUZZ_REQUIRE(!made, "a run never throws");
    r.code = kInsufficientMemory;
    r.no_memory_at_start = true;
  }
  r.allocation_failed = StopFailingAllocations();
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

// The lines of a text whose lines end in CR LF; a last one without its end
// is one too.
std::vector<std::string> DosLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// The lines of a program as a run reads them in blocks of `block` bytes
// (the first block decides how its lines end).
std::size_t ProgramLines(const std::string& program, std::size_t block) {
  testing::FakeFileSystem fs;
  fs.AddFile(kIn, program);
  FileHandle handle = -1;
  KESTREL_FUZZ_REQUIRE(fs.OpenRead(kIn, &handle) == 0, "the program opens");
  LineReader reader(fs, handle, nullptr, block);
  std::size_t n = 0;
  reader.ForEachLine([&](LineText) { ++n; });
  return n;
}

// The last line of the log console, without its end.
std::string LastConsoleLine(const std::string& console) {
  const std::size_t last = console.rfind('\n', console.size() - 2);
  const std::string tail = console.substr(last == std::string::npos ? 0 : last + 1);
  return tail.empty() || tail.back() != '\n' ? tail : tail.substr(0, tail.size() - 1);
}

// Free form: the lines left for hand that the counts after the summary give
// (the console's last line), or -1 where it is no such line.
long ForHandCounted(const std::string& console) {
  const std::string last = LastConsoleLine(console);
  const std::size_t words = last.find(" lines left for hand, ");
  if (words == std::string::npos || words == 0 ||
      last.find_first_not_of(" 0123456789") != words + 1) {
    return -1;
  }
  return std::stol(last.substr(0, words));
}

// Free form: the lines of the log console that name a line left for hand.
long ForHandNamed(const std::string& console) {
  long n = 0;
  for (std::size_t at = 0; at < console.size();) {
    const std::size_t end = console.find('\n', at);
    const std::string line = console.substr(at, end - at);
    const std::size_t comma = line.find(", by hand: ");
    if (line.rfind("Line ", 0) == 0 && comma != std::string::npos && comma > 5 &&
        line.find_first_not_of("0123456789", 5) == comma) {
      ++n;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return n;
}

// The exit code that what the run showed stands for: the run-time error
// line, else the last report's number, else the signal's mark, else 0; in
// free form a complete run's counts first, 120 when they name lines left
// for hand. Only the log console is read.
int CodeShown(const Result& r, bool read_console, bool free_form) {
  if (r.std_out.rfind("Runtime error ", 0) == 0)
    return LowByteCode(std::stoi(r.std_out.substr(14)));
  if (!read_console) return -1;
  // A line left for hand may name text of the program that looks like a
  // report: in free form a report stands last, closed by its hyphens.
  if (free_form) {
    if (const long for_hand = ForHandCounted(r.console); for_hand >= 0)
      return for_hand > 0 ? kExitLeftForHand : 0;
  }
  const bool report_last = !free_form || LastConsoleLine(r.console) == std::string(80, '-');
  if (std::size_t at = r.console.rfind("\nError # "); at != std::string::npos && report_last) {
    return LowByteCode(std::stoi(r.console.substr(at + 9, 3)));
  }
  const std::string tail = LastConsoleLine(r.console) + "\n";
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
  std::optional<std::string> country_text, locale_text;
  if ((flags & 128) != 0) {
    s.failing_allocation = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
    s.system_country = in.Byte();
    country_text = in.Bytes(in.Byte() % 16);
    locale_text = in.Bytes(in.Byte() % 32);
  }
  s.program = in.Rest();

  s.terminal = (flags & 1) != 0;
  s.no_memory = (flags & 8) != 0;
  s.console_fails = (flags & 16) != 0;
  s.free_form = (flags & 64) != 0;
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
  if ((flags & 2) != 0)
    s.env["COUNTRY"] = country_text.value_or(kCountries[country % std::size(kCountries)]);
  static const char* const kLocaleNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  static const char* const kLocales[] = {"de_DE.UTF-8", "C", "en_US.UTF-8", "fr_FR@euro",
                                         "POSIX",       "",  "pt_BR",       "de_CH.UTF-8"};
  if ((flags & 4) != 0) {
    s.env[kLocaleNames[locale % 3]] =
        locale_text.value_or(kLocales[(locale / 3) % std::size(kLocales)]);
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
      // refused and kept while it is a table of any kind.
      s.args = {"IN.PRG", form % 10 == 8 ? "CUSTOMER.DBF" : "customer.dbf"};
      const auto* head = reinterpret_cast<const unsigned char*>(s.table.data());
      if (!KeepsAsTable(head, std::min(s.table.size(), kHeaderReadSize), s.table.size())) {
        s.out = kTable;
        s.table_may_change = true;
      }
      break;
    }
  }
  if (s.free_form) s.args.insert(s.args.begin(), "--free-form");
  return s;
}

bool LeftForHand(const std::string& line) {
  const std::size_t code = line.find_first_not_of(" \t");
  return code != std::string::npos && line.compare(code, 11, "{ by hand: ") == 0;
}

// Free form: the output of a run is the clean run's up to the first line
// that differs, and that line the run left for hand.
bool CleanUpToALineForHand(const std::string& clean, const std::string& out) {
  const std::vector<std::string> want = DosLines(clean), got = DosLines(out);
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (i >= want.size() || got[i] != want[i]) return LeftForHand(got[i]);
  }
  return true;
}

// Free form: a run that completed wrote one line for each program line,
// none longer than a line may be, and its console agrees with its code.
void CheckCompleteFreeForm(const Setup& s, const Result& r, bool read_console) {
  const std::vector<std::string> lines = DosLines(r.output.value_or(""));
  KESTREL_FUZZ_REQUIRE(lines.size() == kHeaderLines + ProgramLines(s.program, s.block),
                       "free form writes one line for each program line");
  for (const std::string& line : lines)
    KESTREL_FUZZ_REQUIRE(line.size() <= kMaxLine, "no line is longer than 255 characters");
  if (!read_console) return;
  const long counted = ForHandCounted(r.console);
  KESTREL_FUZZ_REQUIRE(counted >= 0, "a complete free-form run ends with its counts");
  KESTREL_FUZZ_REQUIRE((counted > 0) == (r.code == kExitLeftForHand),
                       "120 when lines are left for hand, else 0");
  KESTREL_FUZZ_REQUIRE(ForHandNamed(r.console) >= counted,
                       "the console names each line left for hand");
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  const fuzz::Setup s = fuzz::Decode(in);
  const fuzz::Result clean = fuzz::Run(s, false);
  const fuzz::Result r = fuzz::Run(s, true);
  if (r.no_memory_at_start) {
    KESTREL_FUZZ_REQUIRE(
        r.input == s.program && r.table == s.table && (s.out == fuzz::kTable || !r.output),
        "a run that cannot start touches no file");
    return 0;
  }
  // Where the failing allocation fell after the end was decided (closing
  // the tables), or on the fault layer's own trace, which goes on without
  // it, the run ends as it would have with memory.
  if (r.allocation_failed && r.code != 203) {
    fuzz::Setup with_memory = s;
    with_memory.failing_allocation = 0;
    KESTREL_FUZZ_REQUIRE(fuzz::Run(with_memory, true).code == r.code,
                         "a run whose allocation fails ends with 203, or as it would have");
  }
  for (const fuzz::Result* run : {&clean, &r}) {
    KESTREL_FUZZ_REQUIRE(run->input == s.program, "the input keeps its bytes");
    if (!s.table_may_change) {
      KESTREL_FUZZ_REQUIRE(run->table == s.table, "the table keeps its bytes");
    }
    const bool read_console = !s.terminal && !(run == &r && s.console_fails);
    const int shown = fuzz::CodeShown(*run, read_console, s.free_form);
    KESTREL_FUZZ_REQUIRE(shown < 0 || shown == run->code, "the exit code is the one shown");
    const bool complete = run->code == 0 || run->code == kExitLeftForHand;
    if (s.free_form && !s.out.empty() && complete) {
      fuzz::CheckCompleteFreeForm(s, *run, read_console);
    }
  }
  if (s.out.empty()) return 0;
  if (s.free_form) {
    KESTREL_FUZZ_REQUIRE(clean.code == 0 || clean.code == kExitLeftForHand,
                         "no table stops a free-form run");
  }
  const std::string& clean_out = clean.output.value_or("");
  const std::string& out = r.output.value_or("");
  // A file in the output's place stays as it was until the output is cut.
  if (s.table_may_change && out == s.table) return 0;
  if (s.free_form) {
    KESTREL_FUZZ_REQUIRE(fuzz::CleanUpToALineForHand(clean_out, out),
                         "the output is the clean run's up to a line left for hand");
  } else {
    KESTREL_FUZZ_REQUIRE(
        clean_out.compare(0, out.size(), out) == 0 && out.size() <= clean_out.size(),
        "the output is a prefix of the clean run's");
  }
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
