// Every file operation of a run made to fail in turn. A clean run's trace
// lists the operations; each is then failed alone with codes typical of it,
// and what the run must leave follows from what that operation was: the
// form of the report and its number, the exit code, an output file that
// holds exactly what reached it before the failure, and an input and table
// that are unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "driver/run_driver.h"
#include "faults/faulty_file_system.h"
#include "run/header_block.h"
#include "run/line_reader.h"
#include "support/fake_platform.h"
#include "support/header_bytes.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

using testing::FileCall;
using testing::FileOp;

const std::string kIn = "/work/ORDERS.PRG";
const std::string kOut = "/work/ORDERS.PAS";
const std::string kTable = "/work/CUSTOMER.DBF";
const std::string kTableBytes =
    testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}}, 2);
constexpr std::size_t kLinesBeforeUse = 1;

// A comment, the USE line, two GET lines, `says` SAY lines and READ.
std::string Program(int says) {
  std::string p = "* Orders\r\nUSE CUSTOMER\r\n@ 05,10 GET CUSTNAME\r\n@ 06,10 GET BALANCE\r\n";
  for (int i = 0; i < says; ++i) p += "@ 07,10 SAY \"Total\"\r\n";
  return p + "READ\r\n";
}

std::string Header() { return testing::HeaderBytes("ORDERS.PAS"); }

const std::map<uint16_t, std::string> kTexts = {
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {8, "Not enough memory"},
    {31, "General failure"},
    {32, "File sharing violation"},
    {30, "Device read fault"},
    {101, "Disk write error (probable cause: not enough space on disk)."},
    {150, "Disk write-protected"},
    {152, "Drive not ready"},
    {160, "Device write fault"},
    {161, "Device read fault"}};

std::vector<uint16_t> CodesFor(FileOp op) {
  switch (op) {
    case FileOp::kOpenRead:
    case FileOp::kOpenReadWrite:
      return {2, 4, 5, 152};
    case FileOp::kCreate:
      return {3, 5, 150};
    case FileOp::kIdentify:
      return {6, 31};
    case FileOp::kLock:
      return {32};
    case FileOp::kReadHead:
      return {5, 161};
    case FileOp::kCut:
      return {5, 150, 160};
    case FileOp::kStat:
    case FileOp::kList:
      return {4, 5, 8, 161};
    case FileOp::kRead:
    case FileOp::kReadAt:
      return {30, 161};
    case FileOp::kWrite:
      return {101, 160};
    case FileOp::kClose:
      return {6, 101, 160};
  }
  return {};
}

// One run on a fresh fake disk holding the program and the table, and the
// output where `prior` gives it.
struct Scenario {
  Scenario(const std::string& program, bool terminal,
           const std::optional<std::string>& prior = std::nullopt)
      : platform{faulty, p.env, p.console, p.std_out, p.interrupts, p.clock, p.memory} {
    p.files.AddFile(kIn, program);
    p.files.AddFile(kTable, kTableBytes);
    if (prior) p.files.AddFile(kOut, *prior);
    p.console.terminal = terminal;
  }
  int Run(RunOptions options) {
    RunDriver run(platform, options);
    int code = run.Execute({"ORDERS"});
    screen = run.screen();
    return code;
  }
  testing::FakePlatform p;
  testing::FaultyFileSystem faulty{p.files};
  Platform platform;
  TextScreen screen;
};

const RunOptions kSmallBuffers{.read_block = 64, .write_buffer = 512};

// The header and the first n translated lines of a complete output.
std::string FirstLines(const std::string& complete, std::size_t n) {
  std::size_t end = Header().size();
  for (std::size_t i = 0; i < n; ++i) end = complete.find("\r\n", end) + 2;
  return complete.substr(0, end);
}

std::size_t LineEnds(const std::string& text, std::size_t bytes) {
  return static_cast<std::size_t>(
      std::count(text.begin(), text.begin() + static_cast<long>(bytes), '\r'));
}

// How a run ends: by the run-time error line or by the report window.
struct End {
  bool report = false;
  std::string message;                // of the report window
  std::optional<std::string> output;  // nullopt: no output file
  bool summary = false;
};

// Bytes that the calls before `i` moved for this operation on this file.
std::size_t BytesBefore(const std::vector<FileCall>& trace, std::size_t i, FileOp op) {
  std::size_t sum = 0;
  for (std::size_t j = 0; j < i; ++j) {
    if (trace[j].op == op && trace[j].path == trace[i].path) sum += trace[j].bytes;
  }
  return sum;
}

std::size_t FirstOf(const std::vector<FileCall>& trace, FileOp op) {
  return static_cast<std::size_t>(
      std::find_if(trace.begin(), trace.end(), [&](const FileCall& c) { return c.op == op; }) -
      trace.begin());
}

End ExpectedEnd(const std::vector<FileCall>& trace, std::size_t i, const std::string& program,
                const std::string& complete, const std::optional<std::string>& prior) {
  const FileCall& call = trace[i];
  const std::string before_use = FirstLines(complete, kLinesBeforeUse);
  const End table_open{true, "Failure to open " + kTable + " [OpenDbf]", before_use};
  // Once made, the output stays, empty; one that was there keeps its bytes.
  const End output_open{false, "", prior ? prior : std::optional<std::string>("")};
  const bool before_create = i < FirstOf(trace, FileOp::kCreate);
  switch (call.op) {
    case FileOp::kOpenRead:
    case FileOp::kCreate:
      return {false, "", prior};
    case FileOp::kStat:
    case FileOp::kList:
      return before_create ? End{false, "", prior} : table_open;
    case FileOp::kIdentify:
      return call.path == kTable ? table_open : output_open;
    case FileOp::kLock:
    case FileOp::kReadHead:
    case FileOp::kCut:
      return output_open;
    case FileOp::kRead:
      return {false, "",
              FirstLines(complete, LineEnds(program, BytesBefore(trace, i, FileOp::kRead)))};
    case FileOp::kOpenReadWrite:
      return table_open;
    case FileOp::kReadAt:
      return {true,
              BytesBefore(trace, i, FileOp::kReadAt) == 0 ? "Error reading " + kTable
                                                          : "File:  " + kTable + "  [GetDbfRecord]",
              before_use};
    case FileOp::kWrite:  // the output is written out before the summary is shown
      return {false, "", complete.substr(0, BytesBefore(trace, i, FileOp::kWrite))};
    case FileOp::kClose:
      if (call.path == kTable)
        return {true, "Failure to close " + kTable + " [CloseDbf]", complete, true};
      return {false, "", complete, true};
  }
  return {};
}

std::string ErrorRow(uint16_t code) {
  char number[8];
  std::snprintf(number, sizeof number, "%3u", static_cast<unsigned>(code));
  return "Error # " + std::string(number) + " (" + kTexts.at(code) + ")";
}

void ExpectEnd(Scenario& s, int exit_code, uint16_t code, const End& end,
               const std::string& program, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(exit_code, code & 0xFF);
  const std::string& console = s.p.console.bytes;
  const bool terminal = s.p.console.terminal;
  if (end.report) {
    EXPECT_EQ(s.p.std_out.bytes, "");
    if (terminal) {
      EXPECT_EQ(s.screen.RowText(2), "Program halted.");
      EXPECT_EQ(s.screen.RowText(3), ErrorRow(code));
      EXPECT_EQ(s.screen.RowText(4), end.message);
      EXPECT_EQ(s.screen.RowText(5), std::string(80, '-'));
    } else {
      EXPECT_NE(console.find("Program halted.\n" + ErrorRow(code) + "\n" + end.message + "\n" +
                             std::string(80, '-') + "\n"),
                std::string::npos);
    }
  } else {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(code));
    EXPECT_TRUE(std::regex_match(
        s.p.std_out.bytes,
        std::regex("Runtime error " + std::string(digits) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
        << s.p.std_out.bytes;
    EXPECT_EQ(console.find("Program halted"), std::string::npos);
    if (terminal) {
      EXPECT_NE(s.screen.RowText(2), "Program halted.");
    }
  }
  if (!terminal) {
    EXPECT_EQ(console.find(" lines processed.") != std::string::npos, end.summary);
  }
  EXPECT_EQ(s.p.files.Contents(kOut), end.output);
  EXPECT_EQ(s.p.files.Contents(kIn), program);
  EXPECT_EQ(s.p.files.Contents(kTable), kTableBytes);
  EXPECT_EQ(s.p.files.open_handles(), 0);
  EXPECT_EQ(s.p.memory.live, 0);
}

const char* OpName(FileOp op) {
  switch (op) {
    case FileOp::kOpenRead:
      return "open";
    case FileOp::kOpenReadWrite:
      return "open read-write";
    case FileOp::kCreate:
      return "create";
    case FileOp::kIdentify:
      return "identify";
    case FileOp::kLock:
      return "lock";
    case FileOp::kReadHead:
      return "read head";
    case FileOp::kCut:
      return "cut";
    case FileOp::kStat:
      return "stat";
    case FileOp::kList:
      return "list";
    case FileOp::kRead:
      return "read";
    case FileOp::kReadAt:
      return "read at";
    case FileOp::kWrite:
      return "write";
    case FileOp::kClose:
      return "close";
  }
  return "?";
}

// Once with no output yet, and once over an output of an earlier run, whose
// open then has every step: it is read before it is cut.
TEST(FileFaults, EveryOperationOfARunFailsInTurn) {
  const std::string program = Program(24);  // the output takes several writes
  for (const std::optional<std::string>& prior :
       {std::optional<std::string>(), std::optional<std::string>("old output\r\n")}) {
    SCOPED_TRACE(prior ? "over an earlier output" : "no output yet");
    // A terminal's count writes out the output before it is drawn, so each
    // console form has its own order of calls.
    for (bool terminal : {false, true}) {
      Scenario clean(program, terminal, prior);
      ASSERT_EQ(clean.Run(kSmallBuffers), 0);
      const std::vector<FileCall> trace = clean.faulty.trace();
      const std::string complete = *clean.p.files.Contents(kOut);
      // The trace holds each kind of operation the run has, on each of its files.
      auto count = [&](FileOp op, const std::string& path) {
        return std::count_if(trace.begin(), trace.end(),
                             [&](const FileCall& c) { return c.op == op && c.path == path; });
      };
      ASSERT_GT(count(FileOp::kRead, kIn), 3);
      ASSERT_GT(count(FileOp::kWrite, kOut), 1);
      ASSERT_EQ(count(FileOp::kReadAt, kTable), 2);  // header and record 1
      ASSERT_EQ(count(FileOp::kClose, kTable), 1);
      for (const std::string& path : {kIn, kOut, kTable}) {
        ASSERT_EQ(count(FileOp::kStat, path), 1) << path;
        // An output the run created is looked at again once it is locked.
        ASSERT_EQ(count(FileOp::kIdentify, path), path == kOut && !prior ? 2 : 1) << path;
      }
      ASSERT_EQ(count(FileOp::kLock, kOut), 1);
      ASSERT_EQ(count(FileOp::kReadHead, kOut), prior ? 1 : 0);
      ASSERT_EQ(count(FileOp::kCut, kOut), prior ? 1 : 0);

      for (std::size_t i = 0; i < trace.size(); ++i) {
        const End end = ExpectedEnd(trace, i, program, complete, prior);
        for (uint16_t code : CodesFor(trace[i].op)) {
          Scenario s(program, terminal, prior);
          s.faulty.FailCall(i, code);
          const int exit_code = s.Run(kSmallBuffers);
          ExpectEnd(s, exit_code, code, end, program,
                    "call " + std::to_string(i) + " (" + OpName(trace[i].op) + " " + trace[i].path +
                        ") fails with " + std::to_string(code) +
                        (terminal ? " on a terminal" : ""));
        }
      }
    }
  }
}

TEST(FileFaults, InputReadFailsAfterEveryByte) {
  const std::string program = Program(1);
  Scenario clean(program, false);
  ASSERT_EQ(clean.Run(kSmallBuffers), 0);
  const std::string complete = *clean.p.files.Contents(kOut);
  for (std::size_t block : {std::size_t{5}, LineReader::kDefaultBlock}) {
    for (std::size_t n = 0; n <= program.size(); ++n) {
      Scenario s(program, false);
      s.p.files.read_error[kIn] = 161;
      s.p.files.read_error_after = n;
      const int exit_code = s.Run(RunOptions{.read_block = block, .write_buffer = 512});
      // Every line whose CR came before the failure was translated and written.
      ExpectEnd(s, exit_code, 161, End{false, "", FirstLines(complete, LineEnds(program, n))},
                program,
                "read fails after " + std::to_string(n) + " bytes, block " + std::to_string(block));
    }
  }
}

}  // namespace
}  // namespace kestrel
