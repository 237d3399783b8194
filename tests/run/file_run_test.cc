// The run of one file as a value: its outcome for every kind of end, what
// it tells its observer, and that it holds nothing between two calls, on
// one thread or on several at once.
#include "run/file_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "run/header_block.h"
#include "support/fake_file_system.h"
#include "support/header_bytes.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

using testing::FakeFileSystem;

const std::string kProgram = "* Menu\r\nCLEAR\r\nUSE CUSTOMER\r\n@ 05,10 GET BALANCE\r\n";

using testing::HeaderBytes;

// BALANCE is 10 wide with 2 decimals, and these are the last two arguments of the SayGet lines
// expected below. Changing the field changes the expected output.
void AddCustomerTable(FakeFileSystem& files) {
  files.AddFile("/work/CUSTOMER.DBF",
                testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}}));
}

// Keeps what a run reports so that a test can compare it afterwards, and can also make the run
// stop: progress_error makes Progress fail, and signal_at makes a signal pending. Left at their
// defaults, neither disturbs the run.
class Recorder final : public FileRunObserver {
 public:
  bool WantsLines() const override { return true; }
  void LineTranslated(int64_t number, std::string_view in, std::string_view out, int) override {
    lines += std::to_string(number) + ":" + std::string(in) + "=" + std::string(out) + "\n";
  }
  void TableLooked(std::string_view name, uint16_t failure) override {
    tables += std::string(name) + "=" + std::to_string(failure) + "\n";
  }
  // Agreeing to every offer makes progress a record of exactly the counts the run offered.
  bool CountDue(int64_t, bool) override { return true; }
  uint16_t Progress(int64_t count) override {
    // Recorded before the error is returned, so a count whose display fails is still in the list.
    progress.push_back(count);
    return progress_error;
  }
  uint16_t Summary(int64_t count) override {
    summary = count;
    return 0;
  }
  void Stopped(const FileRunStop& stop) override {
    stops.push_back(stop.end);
    counting.push_back(stop.counting);
  }
  // A signal arrives at the n-th look (1-based).
  int PendingSignal() override { return signal_at && ++looks >= *signal_at ? signal : 0; }

  std::string lines, tables;
  std::vector<int64_t> progress;
  uint16_t progress_error = 0;
  // Empty until Summary is called, which tells a run that gave no summary from one that gave a
  // count of 0.
  std::optional<int64_t> summary;
  // Filled together with counting, so the same index in both speaks of the same stop.
  std::vector<RunEnd> stops;
  std::vector<bool> counting;
  // Unset means no signal, and looks then stays at 0. Once the look it names is reached, the
  // signal stays pending for every later look as well.
  std::optional<int> signal_at;
  int signal = 2;
  int looks = 0;
};

TEST(FileRun, ACompleteRunTellsItsObserverEveryLineAndTable) {
  FakeFileSystem files;
  AddCustomerTable(files);
  files.AddFile("/work/MENU.PRG", kProgram);
  Recorder seen;
  const FileRunOutcome o = RunFile(files, {"MENU.PRG", "MENU.PAS"}, {}, &seen);
  EXPECT_EQ(o.end.kind, EndKind::kComplete);
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.line_count, 4);
  EXPECT_EQ(o.message, "");
  EXPECT_EQ(seen.lines,
            "1:* Menu={* Menu}\n2:CLEAR=ClrScr;\n"
            "3:USE CUSTOMER=Use('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));\n"
            "4:@ 05,10 GET BALANCE=SayGet(11,  6, '', _BALANCE   , _R ,  10,   2);\n");
  // A failure of 0 means the table was found and opened.
  EXPECT_EQ(seen.tables, "CUSTOMER=0\n");
  EXPECT_EQ(seen.progress, std::vector<int64_t>{1});
  EXPECT_EQ(seen.summary, 4);
  EXPECT_TRUE(seen.stops.empty());
  // The header comes before the first translated line. In the last line, row 05 and column 10 come
  // out as 11 and 6: column first, each one higher.
  EXPECT_EQ(files.Contents("/work/MENU.PAS"),
            HeaderBytes("MENU.PAS") +
                "{* Menu}\r\nClrScr;\r\nUse('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));\r\n"
                "SayGet(11,  6, '', _BALANCE   , _R ,  10,   2);\r\n");
  EXPECT_EQ(files.open_handles(), 0);  // the table too
}

// The count is offered on the first line and on every 256th, whatever the
// kind of line.
TEST(FileRun, TheCountIsOfferedOnTheFirstLineAndEvery256th) {
  FakeFileSystem files;
  std::string program;
  for (int i = 0; i < 770; ++i) program += i % 3 == 0 ? "* c\r\n" : "@ 01,02 SAY \"x\"\r\n";
  files.AddFile("/work/MANY.PRG", program);
  Recorder seen;
  const FileRunOutcome o = RunFile(files, {"MANY.PRG", "MANY.PAS"}, {}, &seen);
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(seen.progress, (std::vector<int64_t>{1, 256, 512, 768}));
}

TEST(FileRun, EachEndIsAValue) {
  struct Case {
    const char* what;
    // The 256-character name is one over the limit. MENU.PRG and menu.prg differ only in case and
    // must still be taken for the same file.
    FileNames names;
    // Called once the table and the program are in place, so each case adds a single fault to a
    // run that would otherwise complete.
    std::function<void(FakeFileSystem&, Recorder&)> set_up;
    EndKind kind;
    uint16_t number;
    Site site;
    int exit_code;
    int64_t line_count;
    const char* message;
  } cases[] = {
      {"missing input",
       {"NOPE.PRG", "NOPE.PAS"},
       [](FakeFileSystem&, Recorder&) {},
       EndKind::kRuntimeError,
       2,
       Site::kOpenInput,
       2,
       0,
       ""},
      {"name beyond 255",
       {std::string(256, 'A'), "OUT"},
       [](FakeFileSystem&, Recorder&) {},
       EndKind::kRuntimeError,
       3,
       Site::kNameTooLong,
       3,
       0,
       ""},
      {"input is the output",
       {"MENU.PRG", "menu.prg"},
       [](FakeFileSystem&, Recorder&) {},
       EndKind::kRuntimeError,
       5,
       Site::kSameFile,
       5,
       0,
       ""},
      {"missing table",
       {"MENU.PRG", "MENU.PAS"},
       [](FakeFileSystem& f, Recorder&) { f.open_error["/work/CUSTOMER.DBF"] = 2; },
       EndKind::kReport,
       2,
       Site::kNone,
       2,
       3,
       "Failure to open /work/CUSTOMER.DBF [OpenDbf]"},
      {"disk full on line 2",
       {"MENU.PRG", "MENU.PAS"},
       [](FakeFileSystem& f, Recorder&) { f.disk_free = HeaderBytes("MENU.PAS").size() + 10; },
       EndKind::kRuntimeError,
       101,
       Site::kWriteOutput,
       101,
       2,
       ""},
      {"Ctrl-C",
       {"MENU.PRG", "MENU.PAS"},
       [](FakeFileSystem&, Recorder& r) {
         // Look 1 comes with no line counted, so look 3 finds 2.
         r.signal_at = 3;
       },  // the first look is before the first read
       EndKind::kInterrupted,
       255,
       Site::kNone,
       255,
       2,
       ""},
      {"SIGTERM",
       {"MENU.PRG", "MENU.PAS"},
       [](FakeFileSystem&, Recorder& r) {
         r.signal_at = 1;
         // Signal 15 ends with 128 + 15 = 143, whereas signal 2 ends with 255.
         r.signal = 15;
       },
       EndKind::kInterrupted,
       143,
       Site::kNone,
       143,
       0,
       ""},
      {"a failed console write",
       {"MENU.PRG", "MENU.PAS"},
       [](FakeFileSystem&, Recorder& r) { r.progress_error = 29; },
       EndKind::kRuntimeError,
       29,
       Site::kConsole,
       29,
       1,
       ""},
      {"the table cannot be closed",
       {"MENU.PRG", "MENU.PAS"},
       [](FakeFileSystem& f, Recorder&) { f.close_error["/work/CUSTOMER.DBF"] = 6; },
       EndKind::kReport,
       6,
       Site::kNone,
       6,
       4,
       "Failure to close /work/CUSTOMER.DBF [CloseDbf]"},
  };
  for (const Case& c : cases) {
    FakeFileSystem files;
    AddCustomerTable(files);
    files.AddFile("/work/MENU.PRG", kProgram);
    Recorder seen;
    c.set_up(files, seen);
    const FileRunOutcome o = RunFile(files, c.names, {}, &seen);
    EXPECT_EQ(o.end.kind, c.kind) << c.what;
    EXPECT_EQ(o.end.number, c.number) << c.what;
    EXPECT_EQ(o.end.site, c.site) << c.what;
    EXPECT_EQ(o.exit_code, c.exit_code) << c.what;
    EXPECT_EQ(o.line_count, c.line_count) << c.what;
    EXPECT_EQ(o.message, c.message) << c.what;
    // Matters most where the output's name is the input's: the run must refuse before it opens the
    // output, or the program would be lost.
    EXPECT_EQ(files.Contents("/work/MENU.PRG"), kProgram) << c.what;
    EXPECT_EQ(files.open_handles(), 0) << c.what;
    // Every end but the complete one and the observer's own console failure is shown once.
    if (c.site != Site::kConsole) {
      // Must be an ASSERT, since the next line reads stops[0].
      ASSERT_EQ(seen.stops.size(), 1u) << c.what;
      EXPECT_EQ(seen.stops[0].number, c.number) << c.what;
    } else {
      EXPECT_TRUE(seen.stops.empty()) << c.what;
    }
  }
}

TEST(FileRun, ATableReportNamesTheTableItLookedFor) {
  FakeFileSystem files;
  files.AddFile("/work/P.PRG", "USE NOSUCH\r\n");
  Recorder seen;
  const FileRunOutcome o = RunFile(files, {"P.PRG", "P.PAS"}, {}, &seen);
  EXPECT_EQ(o.exit_code, 2);
  // The observer is given the name as the program wrote it, with the failure's number.
  EXPECT_EQ(seen.tables, "NOSUCH=2\n");
  ASSERT_EQ(seen.counting.size(), 1u);
  EXPECT_TRUE(seen.counting[0]);  // stopped in the line loop: the count is made exact
}

// The failing run goes first, so anything it left behind would show in the two good runs after it.
// These calls also pass no observer.
TEST(FileRun, TwoCallsInARowGiveTheSameOutcome) {
  FakeFileSystem files;
  AddCustomerTable(files);
  files.AddFile("/work/MENU.PRG", kProgram);
  files.AddFile("/work/BAD.PRG", "USE NOSUCH\r\n");
  const FileRunOutcome bad = RunFile(files, {"BAD.PRG", "BAD.PAS"}, {});
  const FileRunOutcome first = RunFile(files, {"MENU.PRG", "MENU.PAS"}, {});
  // Taken before the second run, which writes to the same path.
  const std::optional<std::string> output = files.Contents("/work/MENU.PAS");
  const FileRunOutcome again = RunFile(files, {"MENU.PRG", "MENU.PAS"}, {});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.line_count, first.line_count);
  EXPECT_EQ(files.Contents("/work/MENU.PAS"), output);
  EXPECT_EQ(files.open_handles(), 0);
}

// One process of the survey runs many programs: an output whose buffer
// cannot be had must still be closed, or each such run leaks a handle.
TEST(FileRun, AnOutputWhoseBufferCannotBeHadIsClosed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "SKIP: the address sanitizer's operator new ends the process on a request it "
                  "cannot meet";
#endif
  FakeFileSystem files;
  // No table is added: a run that got as far as the USE line would end with 2, not 203.
  files.AddFile("/work/MENU.PRG", kProgram);
  FileRunSettings settings;
  settings.read_block = 1;  // keeps the buffer's size for so small an input
  // A size no allocation can meet, so the failure comes from operator new itself.
  settings.write_buffer = static_cast<std::size_t>(PTRDIFF_MAX);
  const FileRunOutcome o = RunFile(files, {"MENU.PRG", "MENU.PAS"}, settings);
  EXPECT_EQ(o.exit_code, 203);
  EXPECT_EQ(o.end.site, Site::kHeap);
  EXPECT_EQ(files.open_handles(), 0);
  EXPECT_EQ(files.Contents("/work/MENU.PRG"), kProgram);
}

TEST(FileRun, RunsOnSeveralThreadsAtOnce) {
  std::string program;
  for (int i = 0; i < 2000; ++i) program += "@ 05,10 GET BALANCE\r\n@ 06,10 SAY \"x\"\r\n";
  FakeFileSystem alone;
  AddCustomerTable(alone);
  alone.AddFile("/work/P.PRG", "USE CUSTOMER\r\n" + program);
  // Both sizes are tiny beside the 76,014 bytes of input, so each run goes through its buffers
  // many times while the others are at work.
  const FileRunSettings small{DecimalSeparator::kComma, 64, 512};
  const FileRunOutcome expected = RunFile(alone, {"P.PRG", "P.PAS"}, small);
  // Checked before a thread is started: an ASSERT returns from the test, and destroying a thread
  // not yet joined ends the process.
  ASSERT_EQ(expected.exit_code, 0);

  // Both vectors get their full size before the first thread starts and never grow, so the
  // references the threads hold stay valid. Each thread uses only its own element, so no lock is
  // needed.
  std::vector<FakeFileSystem> files(6);
  std::vector<FileRunOutcome> outcomes(files.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < files.size(); ++i) {
    AddCustomerTable(files[i]);
    files[i].AddFile("/work/P.PRG", "USE CUSTOMER\r\n" + program);
    // The index is captured by value because the loop goes on changing it. The rest is captured by
    // reference and outlives the threads, which are joined below.
    threads.emplace_back([&, i] { outcomes[i] = RunFile(files[i], {"P.PRG", "P.PAS"}, small); });
  }
  // The outcomes may be read only after every join.
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(outcomes[i].exit_code, 0);
    EXPECT_EQ(outcomes[i].line_count, expected.line_count);
    // Compared with the run made alone, so state shared between threads would show as a difference
    // in the bytes.
    EXPECT_EQ(files[i].Contents("/work/P.PAS"), alone.Contents("/work/P.PAS"));
  }
}

}  // namespace
}  // namespace kestrel
