// Whole runs in-process against the fake platform: the files, the console in
// both forms, every way a run ends, and the faults a disk can have.
#include "driver/run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "run/header_block.h"
#include "support/fake_platform.h"
#include "support/header_bytes.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

using testing::FakePlatform;

// Copies taken when the run returns, so a test can still check them after its RunDriver is gone.
struct Outcome {
  int code;
  std::string console;
  std::string std_out;
};

using testing::HeaderBytes;

// What a run writes to a console that is no terminal before it names its files. A run that fails
// before the banner shows none of this, as NoMemoryForTheGetTable expects.
const char kBannerLog[] =
    "Kestrel - V01.00\nThe Kestrel developers - dBASE screen programs to Topaz Pascal\n\n";
// Four input lines of 8, 7, 21 and 6 bytes, 42 in all. ReadFailureMidwayKeepsTheLinesBefore picks
// its block size and fault position from these lengths, so a change here moves the point where
// that read fails.
const std::string kProgram = "* Menu\r\nCLEAR\r\n@ 05,10 SAY \"Name:\"\r\nREAD\r\n";
// One output line for each line of kProgram. Screen positions change order and base: row 05,
// column 10 counted from zero becomes column 11, row 6 counted from one.
const std::string kTranslated = "{* Menu}\r\nClrScr;\r\nAT(11,  6, 'Name:');\r\nReadGets;\r\n";

// One platform serves the whole test, so files, armed faults and captured bytes carry over from
// one RunWith to the next. Tests that need unrelated runs make their own FakePlatform instead.
class RunTest : public ::testing::Test {
 protected:
  // The driver lives only inside this call. The screen is copied out first because it would go
  // with the driver, and the returned bytes are taken before the driver's destructor runs.
  Outcome RunWith(std::vector<std::string> args, RunOptions options = {}) {
    RunDriver run(p_.platform, options);
    int code = run.Execute(args);
    screen_ = run.screen();
    return {code, p_.console.bytes, p_.std_out.bytes};
  }
  // Every layer gave back what it held.
  void ExpectTidy() {
    // Called after RunWith, these look at the platform once the driver has been destroyed. The
    // loops that keep a RunDriver of their own check for open handles while it still exists, which
    // is stricter: Execute itself must have closed them.
    EXPECT_EQ(p_.files.open_handles(), 0);
    EXPECT_EQ(p_.memory.live, 0);
    EXPECT_FALSE(p_.interrupts.installed);
    EXPECT_FALSE(p_.console.echo_quiet);
  }
  void AddCustomerTable() {
    // The field widths come back in the translated GET lines: 20 and 0 for CUSTNAME, 10 and 2 for
    // BALANCE. Changing them here changes the expected text in those tests.
    p_.files.AddFile("/work/CUSTOMER.DBF",
                     testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}}));
  }

  FakePlatform p_;
  TextScreen screen_;
};

TEST_F(RunTest, CompleteRun) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  Outcome o = RunWith({"MENU"});
  EXPECT_EQ(o.code, 0);
  // The header contains the output's name, so the expected bytes must be built with the same name
  // that the run gave its output.
  EXPECT_EQ(p_.files.Contents("/work/MENU.PAS"), HeaderBytes("MENU.PAS") + kTranslated);
  // Without a terminal no running count is written, only the closing one, right-aligned in five
  // columns.
  EXPECT_EQ(o.console,
            std::string(kBannerLog) + "MENU.PRG -> MENU.PAS\n\n    4 lines processed.\n");
  EXPECT_EQ(o.std_out, "");
  ExpectTidy();
}

TEST_F(RunTest, FreeFormGoesPastAMissingTableToTheLastLine) {
  AddCustomerTable();
  p_.files.AddFile("/work/ENTRY.PRG",
                   "use NOSUCH\r\n"
                   "  @ 2,5 GET custname\r\n"
                   "USE customer\r\n"
                   "  @ 3, 4 ;\r\n"
                   "     get custname\r\n"
                   "read\r\n");
  Outcome o = RunWith({"--free-form", "ENTRY"});
  EXPECT_EQ(o.code, kExitLeftForHand);
  const std::string pas = p_.files.Contents("/work/ENTRY.PAS").value_or("");
  // If the output is missing or shorter than the header, substr throws std::out_of_range and the
  // test fails here and not at a comparison.
  const std::string lines = pas.substr(HeaderBytes("ENTRY.PAS").size());
  // The two nested finds step over the first two line ends after the header, so the comparison
  // starts at the third output line and leaves the wording for the two hand lines open. The empty
  // line in the expected text stands for the second half of the continued statement, which keeps
  // output lines level with input lines.
  EXPECT_EQ(lines.substr(lines.find("\r\n", lines.find("\r\n") + 2) + 2),
            "Use('customer', @customer, SizeOf(customer));\r\n"
            "  SayGet( 5,  4, '', _custname  , _S ,  20,   0);\r\n"
            "\r\n"
            "ReadGets;\r\n");
  EXPECT_NE(o.console.find("Line 1, by hand: "), std::string::npos) << o.console;
  EXPECT_NE(o.console.find("Line 2, by hand: "), std::string::npos) << o.console;
  EXPECT_NE(o.console.find("    6 lines processed.\n    2 lines left for hand, 3 statements"),
            std::string::npos)
      << o.console;
  ExpectTidy();
}

// A program cut under the run, after its size was seen, is no complete run.
TEST_F(RunTest, AnInputThatShrinksUnderTheRunIsAFailure) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  // The size seen is 42 bytes but only 8 arrive. The cut falls exactly on a line end, so the text
  // alone looks complete and only the missing bytes can show the failure.
  p_.files.contents_at_first_read["/work/MENU.PRG"] = "* Menu\r\n";
  const Outcome o = RunWith({"MENU"});
  EXPECT_EQ(o.code, 161);
  EXPECT_EQ(o.std_out.substr(0, 17), "Runtime error 161");
  // A Ctrl-Z that ends the text early is no such end.
  FakePlatform fresh;
  // The Ctrl-Z stands in a literal of its own because a hex escape takes every hex digit that
  // follows: joined to "after", it would swallow the "af".
  fresh.files.AddFile("/work/MENU.PRG", kProgram + "\x1A" + "after the end\r\n");
  RunDriver run(fresh.platform);
  EXPECT_EQ(run.Execute({"MENU"}), 0);
}

// Two runs: one reads X.TXT as its program, the other would write it.
TEST_F(RunTest, AProgramAnotherRunReadsIsNoOutput) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  p_.files.AddFile("/work/X.TXT", "read by another run\r\n");
  p_.files.read_by_another_run.insert("/work/X.TXT");
  const Outcome o = RunWith({"MENU", "X.TXT"});
  EXPECT_EQ(o.code, 32);
  // The old bytes must survive, so the refusal has to come before the output is cut.
  EXPECT_EQ(p_.files.Contents("/work/X.TXT"), "read by another run\r\n");
  FakePlatform fresh;
  fresh.files.AddFile("/work/X.TXT", kProgram);
  fresh.files.held_by_another_run.insert("/work/X.TXT");
  RunDriver run(fresh.platform);
  EXPECT_EQ(run.Execute({"X.TXT", "OUT.PAS"}), 32) << "a program another run writes is not read";
}

TEST_F(RunTest, UsageLine) {
  // Asking for nothing is answered with the usage line and is no error, hence code 0.
  Outcome o = RunWith({});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.console, std::string(kBannerLog) + "Kestrel <infile> [<outfile>]\n");
  ExpectTidy();
  // Arguments made only of blanks or tabs count as absent. Only the code is checked, since this is
  // the second run on the same platform.
  Outcome blanks = RunWith({" ", "\t"});
  EXPECT_EQ(blanks.code, 0);
}

TEST_F(RunTest, EmptyInputGivesTheHeaderAlone) {
  p_.files.AddFile("/work/E.PRG", "");
  // An output name given without an extension is used as it stands: OUT does not become OUT.PAS.
  Outcome o = RunWith({"E.PRG", "OUT"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(p_.files.Contents("/work/OUT"), HeaderBytes("OUT"));
  EXPECT_NE(o.console.find("\n    0 lines processed.\n"), std::string::npos);
}

// Each case must leave both existing programs as they were and create no MENU.PAS. SAME.PAS alone
// fails because the output name derived from it is the input itself, and "menu.prg" because names
// match whatever their case. The 252-letter name grows to 256 characters with its extension, one
// too many.
TEST_F(RunTest, FileFailuresEndWithTheRuntimeErrorLine) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"missing input", {"NOPE"}, 2},
      {"missing output directory", {"MENU", "/nodir/OUT.PAS"}, 3},
      {"name beyond 255", {std::string(252, 'A')}, 3},  // 252 + ".PRG"
      {"input is the output", {"MENU.PRG", "menu.prg"}, 5},
      {"input named .PAS", {"SAME.PAS"}, 5},
      {"a directory as input", {"DIR"}, 5},
  };
  for (const Case& c : cases) {
    FakePlatform fresh;
    fresh.files.AddFile("/work/MENU.PRG", kProgram);
    fresh.files.AddFile("/work/SAME.PAS", kProgram);
    fresh.files.AddDirectory("/work/DIR.PRG");
    RunDriver run(fresh.platform);
    int code = run.Execute(c.args);
    EXPECT_EQ(code, c.code) << c.what;
    // The prefix supplies two of the three digits, so this check fits one-digit codes only; a case
    // with a larger code needs other padding.
    EXPECT_EQ(fresh.std_out.bytes.substr(0, 17), "Runtime error 00" + std::to_string(c.code))
        << c.what;
    EXPECT_EQ(fresh.console.bytes.find("lines processed"), std::string::npos) << c.what;
    EXPECT_EQ(fresh.files.Contents("/work/MENU.PRG"), kProgram) << c.what;
    EXPECT_EQ(fresh.files.Contents("/work/SAME.PAS"), kProgram) << c.what;
    EXPECT_FALSE(fresh.files.Exists("/work/MENU.PAS")) << c.what;
  }
}

// The upper edge of the range: 251 letters and a four-character extension make 255, for the input
// and for the output alike.
TEST_F(RunTest, ANameOfExactly255CharactersIsTaken) {
  const std::string stem(251, 'A');  // 251 + ".PRG"
  p_.files.AddFile("/work/" + stem + ".PRG", kProgram);
  EXPECT_EQ(RunWith({stem}).code, 0);
  EXPECT_TRUE(p_.files.Exists("/work/" + stem + ".PAS"));
}

TEST_F(RunTest, SameFileThroughALink) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  // The two names have nothing in common, so comparing names would miss this; the run has to
  // recognise the file itself.
  p_.files.Link("/work/LINK.PAS", "/work/MENU.PRG");
  EXPECT_EQ(RunWith({"MENU.PRG", "LINK.PAS"}).code, 5);
  EXPECT_EQ(p_.files.Contents("/work/LINK.PAS"), kProgram);
}

// One inode number on two devices is two files: the output is written.
TEST_F(RunTest, SameInodeOnAnotherDeviceIsAnotherFile) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  p_.files.Link("/work/OTHER.PAS", "/work/MENU.PRG");
  // The link gives both names one inode number, and the second device then makes them different
  // files. A check on the inode alone would refuse this run with 5.
  p_.files.SetDevice("/work/OTHER.PAS", 2);
  EXPECT_EQ(RunWith({"MENU.PRG", "OTHER.PAS"}).code, 0);
  EXPECT_EQ(p_.files.Contents("/work/MENU.PRG"), kProgram);
  EXPECT_NE(p_.files.Contents("/work/OTHER.PAS"), kProgram);
  ExpectTidy();
}

// An output that another run is writing is refused with 32 before it is
// cut; one that is a dBASE table, with 5, as the same file as the input is.
TEST_F(RunTest, OutputsThatAreNotTheRunsToCut) {
  const std::string table = testing::DbaseIIITable({{"CUSTNAME", 'C', 20}});
  const struct {
    const char* what;
    const char* out;   // as the command line names it
    const char* disk;  // as it stands on disk
    std::string before;
    bool held;
    int code;
    const char* line;
  } cases[] = {
      {"held by another run", "HELD.PAS", "/work/HELD.PAS", "another run's lines", true, 32,
       "Runtime error 032 at 0001:0146.\r\n"},
      {"a dBASE table", "CUST.DBF", "/work/CUST.DBF", table, false, 5,
       "Runtime error 005 at 0001:0139.\r\n"},
      {"a table by another case", "cust.dbf", "/work/CUST.DBF", table, false, 5,
       "Runtime error 005 at 0001:0139.\r\n"},
  };
  for (const auto& c : cases) {
    FakePlatform fresh;
    fresh.files.AddFile("/work/MENU.PRG", kProgram);
    fresh.files.AddFile(c.disk, c.before);
    // Held only in the first case; the table cases must be refused for what the file contains,
    // with nobody else using it.
    if (c.held) fresh.files.held_by_another_run.insert(c.disk);
    RunDriver run(fresh.platform);
    EXPECT_EQ(run.Execute({"MENU.PRG", c.out}), c.code) << c.what;
    EXPECT_EQ(fresh.std_out.bytes, c.line) << c.what;
    EXPECT_EQ(fresh.files.Contents(c.disk), c.before) << c.what;
    EXPECT_EQ(fresh.files.open_handles(), 0) << c.what;
  }
}

// The output is compared with the input on the two open files before it is
// cut: when either cannot be looked at, the run fails with that call's code
// and the input keeps its bytes.
// A dBASE program named as the output is kept whatever its bytes, under
// any case of its extension; `kestrel OLD MENU.PRG` for "OLD MENU.PRG"
// would otherwise write OLD's Pascal over MENU.
TEST_F(RunTest, AProgramNamedAsTheOutputIsKept) {
  // Refusal depends on the extension and on the file being there already, not on its contents,
  // which here are deliberately no dBASE text. ".Fmt" shows that screen format files count as
  // programs and that mixed case matches.
  for (const char* out : {"MENU.PRG", "menu.prg", "FORM.Fmt"}) {
    FakePlatform fresh;
    fresh.files.AddFile("/work/OLD.PRG", kProgram);
    const std::string abs = "/work/" + std::string(out);
    fresh.files.AddFile(abs, "not even dBASE");
    RunDriver run(fresh.platform);
    EXPECT_EQ(run.Execute({"OLD", out}), 5) << out;
    EXPECT_EQ(fresh.files.Contents(abs), "not even dBASE") << out;
  }
  p_.files.AddFile("/work/OLD.PRG", kProgram);
  EXPECT_EQ(RunWith({"OLD", "NEW.PRG"}).code, 0) << "a program name not yet taken is written";
}

TEST_F(RunTest, SameFileUndecidedLeavesTheInput) {
  // The numbers depend on the order of opening: input first, then output. If a run opened another
  // file before these, the fault would be armed on the wrong handle.
  for (FileHandle handle : {10, 11}) {  // the input's, then the output's
    for (const char* args : {"SAME.PAS", "MENU.PRG"}) {
      FakePlatform fresh;
      fresh.files.AddFile("/work/SAME.PAS", kProgram);
      fresh.files.AddFile("/work/MENU.PRG", kProgram);
      fresh.files.stat_error[handle] = 31;
      RunDriver run(fresh.platform);
      std::vector<std::string> argv = {args};
      // MENU.PRG alone would be written to MENU.PAS, a different file. Naming it twice makes the
      // output the input, so a cut made without a decision would destroy the program.
      if (std::string(args) == "MENU.PRG") argv.push_back("MENU.PRG");
      EXPECT_EQ(run.Execute(argv), 31) << handle << args;
      EXPECT_EQ(fresh.std_out.bytes.substr(0, 17), "Runtime error 031") << handle << args;
      EXPECT_EQ(fresh.files.Contents("/work/SAME.PAS"), kProgram) << handle << args;
      EXPECT_EQ(fresh.files.Contents("/work/MENU.PRG"), kProgram) << handle << args;
      EXPECT_EQ(fresh.files.open_handles(), 0);
    }
  }
}

TEST_F(RunTest, ReadOnlyOutputIsRefused) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  p_.files.AddFile("/work/RO.PAS", "old\r\n", /*writable=*/false);
  EXPECT_EQ(RunWith({"MENU", "RO.PAS"}).code, 5);
  EXPECT_EQ(p_.files.Contents("/work/RO.PAS"), "old\r\n");
  ExpectTidy();
}

TEST_F(RunTest, SigtermEndsLikeCtrlCWithItsOwnCode) {
  std::string program;
  for (int i = 0; i < 3000; ++i) program += "READ\r\n";
  p_.files.AddFile("/work/P.PRG", program);
  // With 3000 lines, the thousandth look falls well inside the translation, after the output has
  // been started.
  p_.interrupts.arrive_at_look = 1000;
  p_.interrupts.signal = kSignalTerminate;
  Outcome o = RunWith({"P"});
  // 128 plus the signal's number, 15. Ctrl-C has a code of its own, 255, and does not follow this
  // sum.
  EXPECT_EQ(o.code, 143);
  EXPECT_EQ(o.std_out, "");
  EXPECT_NE(o.console.find("\nStopped by SIGTERM: the output is incomplete.\n"), std::string::npos);
  ExpectTidy();
}

TEST_F(RunTest, FullDiskAtEveryByte) {
  const std::string full = HeaderBytes("MENU.PAS") + kTranslated;
  // The loop stops one byte short of the full length, because with room for every byte the run
  // would succeed. Each pass expects the file to hold exactly the bytes that fitted, so a short
  // write must be kept and nothing may follow it.
  for (std::size_t free_bytes = 0; free_bytes < full.size(); ++free_bytes) {
    // The small buffer can fill while the run is going; the 1 MiB one holds the whole output, so
    // its failure can only appear when the buffer is emptied.
    for (std::size_t buffer : {512u, 1u << 20}) {
      FakePlatform fresh;
      fresh.files.AddFile("/work/MENU.PRG", kProgram);
      fresh.files.disk_free = free_bytes;
      RunDriver run(fresh.platform, RunOptions{.write_buffer = buffer});
      ASSERT_EQ(run.Execute({"MENU"}), 101) << free_bytes;
      EXPECT_EQ(fresh.std_out.bytes.substr(0, 18), "Runtime error 101 ");
      EXPECT_EQ(fresh.console.bytes.find("lines processed"), std::string::npos) << free_bytes;
      EXPECT_EQ(fresh.files.Contents("/work/MENU.PAS"), full.substr(0, free_bytes));
      EXPECT_EQ(fresh.files.Contents("/work/MENU.PRG"), kProgram);
      EXPECT_EQ(fresh.files.open_handles(), 0);
    }
  }
}

TEST_F(RunTest, EachFileOperationFailsWithItsCode) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas capture nothing and so convert to it. It is applied to
    // a new file system in each case, so only one fault is armed at a time.
    void (*arm)(testing::FakeFileSystem&);
    int code;
  } cases[] = {
      {"open input", [](testing::FakeFileSystem& f) { f.open_error["/work/MENU.PRG"] = 4; }, 4},
      {"create output", [](testing::FakeFileSystem& f) { f.open_error["/work/MENU.PAS"] = 5; }, 5},
      {"read", [](testing::FakeFileSystem& f) { f.read_error["/work/MENU.PRG"] = 161; }, 161},
      {"write", [](testing::FakeFileSystem& f) { f.write_error = 160; }, 160},
      {"close input", [](testing::FakeFileSystem& f) { f.close_error["/work/MENU.PRG"] = 6; }, 6},
      {"close output", [](testing::FakeFileSystem& f) { f.close_error["/work/MENU.PAS"] = 29; },
       29},
  };
  for (const Case& c : cases) {
    FakePlatform fresh;
    fresh.files.AddFile("/work/MENU.PRG", kProgram);
    c.arm(fresh.files);
    RunDriver run(fresh.platform);
    EXPECT_EQ(run.Execute({"MENU"}), c.code) << c.what;
    EXPECT_NE(fresh.std_out.bytes.find("Runtime error"), std::string::npos) << c.what;
    // Holds for the two close cases as well: a close that reports an error still counts as done,
    // and the other files are closed after it.
    EXPECT_EQ(fresh.files.open_handles(), 0) << c.what;
  }
}

TEST_F(RunTest, ReadFailureMidwayKeepsTheLinesBefore) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  p_.files.read_error["/work/MENU.PRG"] = 30;
  // Two blocks of 8 bytes are delivered. The first two lines take 8 + 7 = 15 of them, and the
  // sixteenth is the "@" of the third line, which is dropped because the rest of its line never
  // came.
  p_.files.read_error_after = 16;  // "* Menu" and "CLEAR" were read
  Outcome o = RunWith({"MENU"}, RunOptions{.read_block = 8});
  EXPECT_EQ(o.code, 30);
  EXPECT_EQ(p_.files.Contents("/work/MENU.PAS"),
            HeaderBytes("MENU.PAS") + "{* Menu}\r\nClrScr;\r\n");
  EXPECT_NE(o.console.find("\n    2\n"), std::string::npos);  // the count it stopped on
}

TEST_F(RunTest, TableFailureShowsTheReport) {
  p_.files.AddFile("/work/P.PRG", "* x\r\nUSE CUSTOMER\r\n");
  Outcome o = RunWith({"P"});
  EXPECT_EQ(o.code, 2);
  // The report window goes to the console and takes the place of the runtime error line, so
  // standard output stays empty.
  EXPECT_EQ(o.std_out, "");
  EXPECT_EQ(o.console,
            std::string(kBannerLog) +
                "P.PRG -> P.PAS\n\n    2\nProgram halted.\nError #   2 (File not found)\n"
                "Failure to open /work/CUSTOMER.DBF [OpenDbf]\n" +
                std::string(80, '-') + "\n");
  // Only the line before the failing one is in the file; the statement that failed writes nothing.
  EXPECT_EQ(p_.files.Contents("/work/P.PAS"), HeaderBytes("P.PAS") + "{* x}\r\n");
  ExpectTidy();
}

TEST_F(RunTest, TableLinesTranslate) {
  AddCustomerTable();
  p_.files.AddFile("/work/P.PRG", "USE CUSTOMER\r\n@ 05,10 GET BALANCE\r\n");
  EXPECT_EQ(RunWith({"P"}).code, 0);
  // The field name is padded to ten characters after its underscore, so BALANCE gets three blanks.
  // Type N with two decimals gives _R, where the character field in the free-form test gives _S.
  EXPECT_EQ(p_.files.Contents("/work/P.PAS"),
            HeaderBytes("P.PAS") +
                "Use('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));\r\n"
                "SayGet(11,  6, '', _BALANCE   , _R ,  10,   2);\r\n");
  ExpectTidy();
}

TEST_F(RunTest, TableThatCannotBeClosedDecidesTheEnd) {
  AddCustomerTable();
  p_.files.close_error["/work/CUSTOMER.DBF"] = 6;
  p_.files.AddFile("/work/P.PRG", "USE CUSTOMER\r\nREAD\r\n");
  p_.files.write_error = 160;  // the run is ending with a run-time error line
  // Two failures compete here. The write fails after USE has opened the table, and closing that
  // table then fails too; the later failure decides the code, 6 and not 160.
  Outcome o = RunWith({"P"}, RunOptions{.write_buffer = 512});
  EXPECT_EQ(o.code, 6);
  EXPECT_EQ(o.std_out, "");  // the line still due is left out
  EXPECT_NE(o.console.find("Error #   6 (Invalid file handle)"), std::string::npos);
  EXPECT_NE(o.console.find("Failure to close /work/CUSTOMER.DBF [CloseDbf]"), std::string::npos);
  ExpectTidy();
  EXPECT_EQ(p_.files.closes(), 3);  // input, output, table: each once
}

TEST_F(RunTest, CloseFailureAfterACompleteRun) {
  AddCustomerTable();
  p_.files.close_error["/work/CUSTOMER.DBF"] = 5;
  p_.files.AddFile("/work/P.PRG", "USE CUSTOMER\r\n");
  Outcome o = RunWith({"P"});
  EXPECT_EQ(o.code, 5);
  // The translation was complete, so its count is printed first and the report follows it. The
  // exit code still tells of the failed close.
  EXPECT_NE(o.console.find("    1 lines processed.\nProgram halted.\n"), std::string::npos);
}

TEST_F(RunTest, NoMemoryForTheGetTable) {
  p_.memory.fail = true;
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  Outcome o = RunWith({"MENU"});
  EXPECT_EQ(o.code, 217);
  // The GET table is allocated before the banner is shown and before the output is created, which
  // is why the report stands first on the console and no MENU.PAS exists.
  EXPECT_EQ(o.console,
            "Program halted.\nError # 217 (Insufficient memory)\nFor GET table [SAYGET4]\n" +
                std::string(80, '-') + "\n");
  EXPECT_FALSE(p_.files.Exists("/work/MENU.PAS"));
  ExpectTidy();
}

TEST_F(RunTest, CtrlCLeavesWholeLines) {
  std::string program;
  for (int i = 0; i < 50; ++i) program += "READ\r\n";
  // Every look from 1 to 59 must end in 255, so a run over these 50 lines has to look at least 59
  // times. If the driver looked less often, the last passes would finish normally and fail the
  // test.
  for (int look = 1; look < 60; ++look) {
    FakePlatform fresh;
    fresh.files.AddFile("/work/MENU.PRG", program);
    fresh.interrupts.arrive_at_look = look;
    RunDriver run(fresh.platform, RunOptions{.read_block = 16, .write_buffer = 512});
    ASSERT_EQ(run.Execute({"MENU"}), 255) << look;
    EXPECT_EQ(fresh.std_out.bytes, "");
    const std::string& c = fresh.console.bytes;
    EXPECT_EQ(c.substr(c.size() - 3), "^C\n") << look;
    EXPECT_EQ(c.find("Program halted"), std::string::npos);
    std::optional<std::string> out = fresh.files.Contents("/work/MENU.PAS");
    // An early signal can come before the output is created, so a missing file is accepted.
    if (out) {
      const std::string header = HeaderBytes("MENU.PAS");
      // The file may also stop inside the header. It is compared as far as it goes; only the
      // translated lines after the header must be whole.
      ASSERT_EQ(out->substr(0, std::min(out->size(), header.size())),
                header.substr(0, out->size()));
      if (out->size() > header.size()) {
        std::string rest = out->substr(header.size());
        // Each READ gives 9 characters and CR LF, 11 bytes, so any remainder means that a line was
        // cut.
        EXPECT_EQ(rest.size() % 11, 0u) << look;  // "ReadGets;" CR LF
      }
    }
    EXPECT_FALSE(fresh.interrupts.installed);
  }
}

// A signed 16-bit count would show 40000 as -25536. Five digits fill the field, so no blank comes
// before the number.
TEST_F(RunTest, CountsBeyond32767AreShownTrue) {
  std::string program;
  for (int i = 0; i < 40000; ++i) program += "\r\n";
  p_.files.AddFile("/work/BIG.PRG", program);
  Outcome o = RunWith({"BIG"});
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.console.find("\n40000 lines processed.\n"), std::string::npos);
}

TEST_F(RunTest, TerminalShowsProgressAndReportWindow) {
  p_.console.terminal = true;
  AddCustomerTable();
  p_.files.AddFile("/work/P.PRG", "READ\r\n@ 05,10 GET NOSUCH\r\n");
  Outcome o = RunWith({"P"}, RunOptions{.screen_start_row = 10});
  EXPECT_EQ(o.code, 215);
  EXPECT_EQ(screen_.RowText(2), "Program halted.");
  EXPECT_EQ(screen_.RowText(3), "Error # 215 (No database in use)");
  EXPECT_EQ(screen_.RowText(4), "No database in use [FieldNo()]  WorkArea = 1");
  // The start row is 10: three banner rows take 10 to 12, the file names 13, an empty row 14, and
  // the count stands on 15, well below the report window.
  EXPECT_EQ(screen_.RowText(15), "    2");  // the count of the failing line stays
  EXPECT_EQ(screen_.cursor_row(), 7);
  // The count is a five-column field followed by five backspaces, which leave the cursor at its
  // start so that the next count overwrites it.
  EXPECT_NE(o.console.find("    1\b\b\b\b\b"), std::string::npos);
  EXPECT_NE(o.console.find("\x1b[1;1H"), std::string::npos);
  EXPECT_NE(o.console.find("\x1b[0;93;40m"), std::string::npos);  // yellow on black
  // The run never touches the cursor's visibility, and its text does not
  // blink.
  EXPECT_EQ(o.console.find("\x1b[?25"), std::string::npos);
  // rfind with position 0 only tries the very start, so this asks whether the output begins with
  // the sequence.
  EXPECT_EQ(o.console.rfind("\x1b[25m", 0), 0u);
  ExpectTidy();
}

TEST_F(RunTest, TerminalCountKeepsUpWithSlowInputAndStaysReadableOnCtrlC) {
  p_.console.terminal = true;
  std::string program;
  for (int i = 0; i < 3000; ++i) program += "READ\r\n";
  p_.files.AddFile("/work/P.PRG", program);
  // One line per block read, as from a slow pipe: each line's count shows.
  Outcome slow = RunWith({"P"}, RunOptions{.read_block = 6});
  EXPECT_EQ(slow.code, 0);
  for (const char* field : {"    2\b\b\b\b\b", "  300\b\b\b\b\b", " 1199\b\b\b\b\b"}) {
    EXPECT_NE(slow.console.find(field), std::string::npos) << field;
  }
  FakePlatform fresh;
  fresh.console.terminal = true;
  fresh.files.AddFile("/work/P.PRG", program);
  fresh.interrupts.arrive_at_look = 2500;
  RunDriver run(fresh.platform, RunOptions{.screen_start_row = 10});
  EXPECT_EQ(run.Execute({"P"}), 255);
  std::string row = run.screen().RowText(15);
  ASSERT_GE(row.size(), 7u);
  EXPECT_EQ(row.substr(row.size() - 2), "^C");
  // Five columns of count and two for the mark. The cursor rests at the start of the field between
  // counts, so the mark has to be placed after the field, or it would cover the leading digits.
  EXPECT_EQ(row.size(), 7u);
  // Column one of the field is blank for a four-digit count, so the thousands digit is at index 1.
  EXPECT_EQ(row[1], '2');  // four digits, none hidden under the "^C"
}

// What the output buffer holds is written out before a count is drawn, so
// that no count shown ever passes the line whose bytes failed to reach the
// disk: read a block at a time or a line at a time, every field drawn.
TEST_F(RunTest, TerminalCountNeverPassesTheLineWhoseWriteFailed) {
  std::string program;
  for (int i = 0; i < 3000; ++i) program += "READ\r\n";
  const std::size_t header = HeaderBytes("P.PAS").size();
  // Six bytes bring one line per read; 1 MiB takes all 18000 bytes of the program at once. The
  // count must stop at the same line both ways.
  for (std::size_t read_block : {std::size_t{6}, std::size_t{1} << 20}) {
    FakePlatform fresh;
    fresh.console.terminal = true;
    fresh.files.AddFile("/work/P.PRG", program);
    fresh.files.disk_free = header + 11 * 1000 + 5;  // line 1001 is cut short
    RunDriver run(fresh.platform, RunOptions{.read_block = read_block});
    ASSERT_EQ(run.Execute({"P"}), 101);
    int64_t most = 0;
    const std::string& c = fresh.console.bytes;
    for (std::size_t at = c.find("\b\b\b\b\b"); at != std::string::npos;
         at = c.find("\b\b\b\b\b", at + 5)) {
      // The five characters before the backspaces are the count. atoll skips the leading blanks,
      // and the check on the position keeps the subtraction from wrapping below zero.
      if (at >= 5) most = std::max<int64_t>(most, std::atoll(c.substr(at - 5, 5).c_str()));
    }
    // Exactly 1001 and not just no more: the line whose write failed must itself be shown.
    EXPECT_EQ(most, 1001) << read_block;
    EXPECT_EQ(run.line_count(), 1001) << read_block;
  }
}

TEST_F(RunTest, NoInputByteReachesTheConsoleAsAControlSequence) {
  // The literal is split so that the digits of "31m" are not read as part of the hex escape before
  // them.
  const std::string hostile =
      "\x1b]0;owned\x07\x1b[2J\x9b"
      "31m";
  p_.files.AddFile("/work/P.PRG", "USE " + hostile + "\r\n");
  for (bool terminal : {false, true}) {
    FakePlatform fresh;
    fresh.console.terminal = terminal;
    fresh.files.AddFile("/work/P.PRG", "USE X" + hostile + "\r\n");
    RunDriver run(fresh.platform);
    // The text reaches the console by two ways: as the output name in the line that names the
    // files, and as the table name in the report of the failed USE.
    EXPECT_EQ(run.Execute({"P", hostile}), 2);
    const std::string& c = fresh.console.bytes;
    // The only escapes are the ones the console itself sends.
    for (std::size_t at = c.find('\x1b'); at != std::string::npos; at = c.find('\x1b', at + 1)) {
      EXPECT_EQ(c[at + 1], '[') << terminal;
      EXPECT_TRUE(c.compare(at, 4, "\x1b[0;") == 0 || c.compare(at, 4, "\x1b[0m") == 0 ||
                  c.compare(at, 5, "\x1b[?25") == 0 ||
                  std::isdigit(static_cast<unsigned char>(c[at + 2])))
          << terminal << " at " << at;
    }
    EXPECT_EQ(c.find("\x1b]"), std::string::npos);
    EXPECT_EQ(c.find("\x1b[2J"), std::string::npos);
    // This single byte opens a control sequence on terminals that accept 8-bit controls, so
    // filtering the escape character alone would not be enough.
    EXPECT_EQ(c.find('\x9b'), std::string::npos);
    // On a terminal the bell is allowed, because the report window rings it once itself.
    if (!terminal) {
      EXPECT_EQ(c.find('\a'), std::string::npos);
    }
  }
}

TEST_F(RunTest, ConsoleFailureEndsTheRun) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  p_.console.fail_with = 160;
  Outcome o = RunWith({"MENU"});
  EXPECT_EQ(o.code, 160);
  // The console cannot take the message, so the error line goes to standard output.
  EXPECT_EQ(o.std_out.substr(0, 18), "Runtime error 160 ");
  ExpectTidy();
}

// A console write that a signal cut short (stuck on a full pipe) ends the
// run as that signal, and the console is not written again.
TEST_F(RunTest, ConsoleWriteCutShortBySignalEndsAsTheSignal) {
  p_.files.AddFile("/work/MENU.PRG", kProgram);
  p_.console.fail_with = 160;
  p_.interrupts.arrive_at_look = 2;  // after the banner's look, before the end's
  p_.interrupts.signal = kSignalTerminate;
  Outcome o = RunWith({"MENU"});
  EXPECT_EQ(o.code, 128 + kSignalTerminate);
  EXPECT_EQ(o.std_out, "");
  // The failed banner is the only attempt; the usual line about being stopped is left out.
  EXPECT_EQ(p_.console.writes, 1);
  ExpectTidy();
}

TEST_F(RunTest, DosNamesResolveWhateverTheCase) {
  p_.files.AddDirectory("/work/src");
  p_.files.AddFile("/work/src/menu.prg", kProgram);
  p_.files.AddFile("/work/src/MENU.PAS", "old");
  Outcome o = RunWith({"C:SRC\\MENU"});
  EXPECT_EQ(o.code, 0);
  // The existing output of another case is replaced, not doubled.
  EXPECT_EQ(p_.files.Contents("/work/src/MENU.PAS"), HeaderBytes("C:SRC\\MENU.PAS") + kTranslated);
  EXPECT_FALSE(p_.files.Exists("/work/src/menu.PAS"));
  // DOS ignores a trailing period: "FOO." names FOO.
  p_.files.AddFile("/work/FOO", kProgram);
  EXPECT_EQ(RunWith({"foo."}).code, 0);
  EXPECT_EQ(p_.files.Contents("/work/foo.PAS"), HeaderBytes("foo.PAS") + kTranslated);
}

}  // namespace
}  // namespace kestrel
