// What only the Windows layer has: drive letters, "\" paths, names that
// differ only in case naming one file, the read-only attribute, a file held
// by another process, the Win32 error table, the user locale's country.
// Runs under wine here, and on Windows as it is. Ctrl-C through the
// console's control handler needs a console: console_ctrl_c_test.sh.
#include <gtest/gtest.h>
#include <windows.h>
// An old calling convention's word, and the name of a namespace of ours.
#undef pascal

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/host_names.h"
#include "platform/files/wide_names.h"
#include "platform/files/win_error.h"
#include "platform/files/win_file_system.h"
#include "platform/system/real_platform.h"
#include "platform/system/win_system.h"
#include "support/positioned_reads.h"
#include "survey/program_walk.h"
#include "survey/survey_row.h"
#include "windows/holder.h"

namespace kestrel {
namespace {

// Turns a name in DOS bytes into the form the Win32 calls take. Copying unit by unit is enough
// because wchar_t is 16 bits wide on Windows.
std::wstring Wide(const std::string& dos) {
  std::u16string w = WideFromDos(dos);
  return std::wstring(w.begin(), w.end());
}

TEST(Win32Errors, MapToTheDosNumbers) {
  // The DOS number depends on the operation as well as on the Win32 code: 112 gives 101 for a
  // write but 160 for an open. A code with no mapping, here 9999, falls back by kind: 161 for a
  // read, 31 for an open, 160 for a write.
  struct Case {
    uint32_t win32;
    IoKind kind;
    uint16_t dos;
  } cases[] = {
      {2, IoKind::kOpen, 2},       {3, IoKind::kOpen, 3},      {4, IoKind::kOpen, 4},
      {5, IoKind::kOpen, 5},       {32, IoKind::kOpen, 32},    {33, IoKind::kRead, 33},
      {53, IoKind::kOpen, 53},     {14, IoKind::kOpen, 8},     {19, IoKind::kWrite, 150},
      {21, IoKind::kOpen, 152},    {29, IoKind::kWrite, 160},  {30, IoKind::kRead, 161},
      {31, IoKind::kOpen, 162},    {112, IoKind::kWrite, 101}, {39, IoKind::kClose, 101},
      {112, IoKind::kOpen, 160},   {123, IoKind::kOpen, 2},    {206, IoKind::kOpen, 3},
      {267, IoKind::kOpen, 3},     {183, IoKind::kOpen, 5},    {109, IoKind::kWrite, 160},
      {232, IoKind::kWrite, 160},  {9999, IoKind::kRead, 161}, {9999, IoKind::kOpen, 31},
      {9999, IoKind::kWrite, 160},
  };
  for (const Case& c : cases) EXPECT_EQ(DosErrorFromWin32(c.win32, c.kind), c.dos) << c.win32;
}

// Standard output as a pipe whose reader has gone: the write fails with the
// number of a device's write fault (160), and only the sink can tell that
// the reader is gone, as ERROR_NO_DATA or ERROR_BROKEN_PIPE said.
TEST(HandleSinkTest, AClosedPipeIsToldApartFromADevicesFault) {
  for (uint32_t code : {109u, 232u}) EXPECT_TRUE(ReaderGoneWin32(code)) << code;
  for (uint32_t code : {29u, 112u, 5u}) EXPECT_FALSE(ReaderGoneWin32(code)) << code;
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  ::CloseHandle(read);
  const HANDLE standard = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ASSERT_TRUE(::SetStdHandle(STD_OUTPUT_HANDLE, write));
  HandleSink sink(STD_OUTPUT_HANDLE);
  const uint16_t failure = sink.Write("bytes");
  const bool gone = sink.ReaderGone();
  ::SetStdHandle(STD_OUTPUT_HANDLE, standard);
  ::CloseHandle(write);
  EXPECT_EQ(failure, 160);
  EXPECT_TRUE(gone);
}

// A fresh directory under the user's temporary folder, by its full name
// with the drive letter ("C:\...\kestrel-NNNN\").
class WinFileSystemTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep parallel runs and tests apart. dir_ ends in a
  // backslash, so tests append a file name directly. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    std::u16string t(temp, temp + ::lstrlenW(temp));
    ASSERT_TRUE(DosFromWide(t, &dir_));
    dir_ += "kestrel-" + std::to_string(::GetCurrentProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    ASSERT_TRUE(::CreateDirectoryW(Wide(dir_).c_str(), nullptr)) << dir_;
  }
  // Attributes are reset first because DeleteFileW refuses a read-only file. RemoveDirectoryW
  // removes only an empty directory, so a test that leaves a handle open or makes a subdirectory
  // leaves its folder behind.
  void TearDown() override {
    std::vector<std::string> names;
    if (fs_.ListDirectory(dir_, &names) == 0) {
      for (const std::string& n : names) {
        ::SetFileAttributesW(Wide(dir_ + n).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(Wide(dir_ + n).c_str());
      }
    }
    ::RemoveDirectoryW(Wide(dir_).c_str());
  }

  void Write(const std::string& name, const std::string& bytes) {
    OpenedOutput opened;
    ASSERT_EQ(fs_.OpenOutput(dir_ + name, {}, &opened), 0) << name;
    const FileHandle h = opened.handle;
    std::size_t written = 0;
    ASSERT_EQ(fs_.Write(h, bytes.data(), bytes.size(), &written), 0);
    ASSERT_EQ(fs_.Close(h), 0);
  }
  // Each thing the survey's walk of the folder finds, with its row's text
  // as though every program were complete.
  std::vector<std::string> SurveyRows() {
    survey::ProgramWalk walk(fs_, dir_.substr(0, dir_.size() - 1));
    std::vector<std::string> rows;
    for (survey::Found found; walk.Next(&found);) {
      survey::Row row;
      row.kind = found.kind;
      row.path = found.path;
      rows.push_back(found.path + ": " + survey::OutcomeText(row));
    }
    return rows;
  }
  std::string Read(const std::string& name, uint16_t* err) {
    FileHandle h = -1;
    *err = fs_.OpenRead(name, &h);
    if (*err != 0) return {};
    std::string all(64, '\0');
    std::size_t got = 0;
    *err = fs_.Read(h, all.data(), all.size(), &got);
    EXPECT_EQ(fs_.Close(h), 0);
    all.resize(got);
    return all;
  }

  // A failed Stat marks the test as failed but does not stop it, and the caller gets whatever info
  // then holds.
  FileInfo StatOf(const std::string& path) {
    FileInfo info;
    EXPECT_EQ(fs_.Stat(path, &info), 0) << path;
    return info;
  }

  WinFileSystem fs_;
  std::string dir_;
};

TEST_F(WinFileSystemTest, EverySpellingOfANameFindsTheOneFile) {
  Write("Data.Txt", "bytes");
  std::string forward = dir_;
  for (char& c : forward) c = c == '\\' ? '/' : c;
  std::string lower = dir_;
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  ASSERT_GE(dir_.size(), 3u);
  ASSERT_EQ(dir_[1], ':') << "the full name starts with a drive letter";
  // The last spelling ends in a period, which Win32 drops from a name when it opens a file.
  const std::string names[] = {dir_ + "Data.Txt",    dir_ + "DATA.TXT",  dir_ + "data.txt",
                               forward + "DATA.txt", lower + "DaTa.TxT", dir_ + "DATA.TXT."};
  FileInfo first = StatOf(dir_ + "Data.Txt");
  ASSERT_TRUE(first.exists && first.is_regular);
  for (const std::string& name : names) {
    std::string host;
    ASSERT_EQ(fs_.ResolveName(name, &host), 0) << name;
    EXPECT_EQ(host, name) << "the drive and the separators stay as typed";
    uint16_t err = 0;
    EXPECT_EQ(Read(host, &err), "bytes") << name;
    EXPECT_EQ(err, 0) << name;
    FileInfo info = StatOf(host);
    // Device and inode together identify a file, so equal pairs show that the spellings reach one
    // file and not copies.
    EXPECT_EQ(info.device, first.device) << name;
    EXPECT_EQ(info.inode, first.inode) << name;
  }
  std::vector<std::string> listed;
  ASSERT_EQ(fs_.ListDirectory(dir_, &listed), 0);
  // The listing gives the name with the case it was created with, whatever spelling was used to
  // open it since.
  EXPECT_EQ(listed, std::vector<std::string>{"Data.Txt"});
}

TEST_F(WinFileSystemTest, MissingFilesAndDirectoriesKeepTheirNumbers) {
  uint16_t err = 0;
  // The two numbers tell what is missing: 2 when the directory exists but the file does not, 3
  // when the directory itself is absent.
  Read(dir_ + "NOSUCH.PRG", &err);
  EXPECT_EQ(err, 2);
  Read(dir_ + "NODIR\\NOSUCH.PRG", &err);
  EXPECT_EQ(err, 3);
  Read(dir_, &err);
  EXPECT_EQ(err, 5) << "a directory is not opened as a file";
  std::string host;
  // The explicit length keeps the zero byte inside the string; without it the name would be just
  // "A".
  EXPECT_EQ(fs_.ResolveName(std::string("A\0B", 3), &host), 2);
  // 300 characters exceed what Windows allows in one name, and this is reported as a path error,
  // 3, not as a missing file.
  EXPECT_EQ(fs_.ResolveName(std::string(300, 'A'), &host), 3);
  Read(dir_ + "A\x1b[2J*?.PRG", &err);
  EXPECT_EQ(err, 2) << "a name that Windows forbids names no file";
}

TEST_F(WinFileSystemTest, FullNamesCarryTheDriveAndKeepTrailingPeriods) {
  std::string cwd = fs_.CurrentDirectory();
  ASSERT_GE(cwd.size(), 2u);
  EXPECT_EQ(cwd[1], ':');
  // A current directory has no trailing backslash unless it is a drive's root, such as "C:\",
  // hence the choice. The period stays in the full name although Win32 would strip it.
  EXPECT_EQ(fs_.FullName("FOO."), (cwd.back() == '\\' ? cwd : cwd + "\\") + "FOO.");
  // SUB is never created: ".." is resolved in the text of the name, without looking at the disk.
  EXPECT_EQ(fs_.FullName(dir_ + "SUB\\..\\T.DBF"), dir_ + "T.DBF");
  EXPECT_EQ(fs_.FullName(dir_ + "A/B.DBF"), dir_ + "A\\B.DBF");
}

TEST_F(WinFileSystemTest, CodePage437NamesRoundTrip) {
  // In code page 437 byte 90 hex is É and 82 hex is é. The name goes to Windows as Unicode and
  // must come back from the listing as the same byte.
  const std::string name = "CAF\x90.PRG";  // "CAFÉ.PRG"
  Write(name, "x");
  std::vector<std::string> listed;
  ASSERT_EQ(fs_.ListDirectory(dir_, &listed), 0);
  EXPECT_EQ(listed, std::vector<std::string>{name});
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "caf\x82.prg", &err), "x") << "é and É are one letter in two cases";
}

// A name with a character code page 437 lacks is listed marked, and the
// survey gives it a row that says why it is not translated.
TEST_F(WinFileSystemTest, NamesOutsideCodePage437AreListedMarked) {
  Write("A.PRG", "x");
  const std::wstring cyrillic = Wide(dir_) + L"CUS_BIL\u043A.PRG";
  HANDLE h = ::CreateFileW(cyrillic.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ::CloseHandle(h);
  std::vector<std::string> listed;
  EXPECT_EQ(fs_.ListDirectory(dir_, &listed), 0);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"A.PRG", "CUS_BIL?.PRG"}));
  EXPECT_TRUE(NameOutsideCodePage("CUS_BIL?.PRG"));
  EXPECT_FALSE(NameOutsideCodePage("CAF\x90.PRG"));

  const std::vector<std::string> rows = SurveyRows();
  ::DeleteFileW(cyrillic.c_str());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "A.PRG: complete");
  EXPECT_EQ(rows[1],
            "CUS_BIL?.PRG: not surveyed: a name with characters outside code page 437 (each "
            "shown as ?), which kestrel cannot be given: not translated");
}

// A folder of such a name cannot be entered: it has a row that says so, for
// the programs under it; a file of such a name, not a program, has none.
TEST_F(WinFileSystemTest, FoldersOutsideCodePage437HaveARowAndAreNotEntered) {
  const std::wstring folder = Wide(dir_) + L"SUB\u043A";
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring inner = folder + L"\\IN.PRG";
  const std::wstring notes = Wide(dir_) + L"NOTE\u043A.TXT";
  for (const std::wstring& file : {inner, notes}) {
    HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::CloseHandle(h);
  }
  const std::vector<std::string> rows = SurveyRows();
  ::DeleteFileW(inner.c_str());
  ::DeleteFileW(notes.c_str());
  ::RemoveDirectoryW(folder.c_str());
  EXPECT_EQ(rows, std::vector<std::string>{
                      "SUB?: not surveyed: a folder name with characters outside code page 437 "
                      "(each shown as ?), which kestrel cannot be given: not entered"});
}

TEST_F(WinFileSystemTest, ReadOnlyFilesAreReadButNotWritten) {
  Write("RO.DBF", "table");
  ASSERT_TRUE(::SetFileAttributesW(Wide(dir_ + "RO.DBF").c_str(), FILE_ATTRIBUTE_READONLY));
  FileHandle h = -1;
  // Both ways of opening for writing give 5, access denied, while the plain read below still
  // works.
  EXPECT_EQ(fs_.OpenReadWrite(dir_ + "RO.DBF", &h), 5);
  OpenedOutput opened;
  EXPECT_EQ(fs_.OpenOutput(dir_ + "RO.DBF", {}, &opened), 5);
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "RO.DBF", &err), "table");
  EXPECT_EQ(err, 0);
}

bool StartsWithT(const unsigned char* head, std::size_t n, uint64_t) {
  return n > 0 && head[0] == 'T';
}

// The output is opened as it stands, compared with the open files and its
// first bytes looked at, and only then cut.
TEST_F(WinFileSystemTest, TheOutputIsCutOnlyOnceItsChecksPass) {
  Write("OUT.PAS", "old bytes");
  Write("T.DBF", "Table bytes");
  // Kept open on purpose: the guard below compares the output with this handle's file.
  FileHandle in = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "OUT.PAS", &in), 0);
  OpenedOutput opened;
  // "out.pas" and "OUT.PAS" differ as text, so the refusal can come only from comparing the files
  // themselves.
  EXPECT_EQ(fs_.OpenOutput(dir_ + "out.pas", OutputGuard{{in}}, &opened), 5);
  EXPECT_EQ(opened.step, OutputStep::kCompare);
  ASSERT_EQ(fs_.Close(in), 0);
  // No open files to compare with this time, so it is the leading "T" of the contents that refuses
  // the file.
  EXPECT_EQ(fs_.OpenOutput(dir_ + "t.dbf", OutputGuard{{}, StartsWithT, 4}, &opened), 5);
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "T.DBF", &err), "Table bytes") << "a kept file keeps its bytes";
  EXPECT_EQ(Read(dir_ + "OUT.PAS", &err), "old bytes");

  // Now both checks pass: the guard lists no open file, and "old bytes" does not start with T. The
  // size is 0 before anything is written, so it is the open that cuts the file.
  ASSERT_EQ(fs_.OpenOutput(dir_ + "out.pas", OutputGuard{{}, StartsWithT, 4}, &opened), 0);
  EXPECT_EQ(opened.info.device, StatOf(dir_ + "OUT.PAS").device);
  EXPECT_EQ(opened.info.inode, StatOf(dir_ + "OUT.PAS").inode);
  EXPECT_EQ(StatOf(dir_ + "OUT.PAS").size, 0u);
  std::size_t written = 0;
  ASSERT_EQ(fs_.Write(opened.handle, "new", 3, &written), 0);
  ASSERT_EQ(fs_.Close(opened.handle), 0);
  EXPECT_EQ(Read(dir_ + "OUT.PAS", &err), "new");

  ASSERT_EQ(fs_.OpenOutput(dir_ + "NEW.PAS", {}, &opened), 0) << "a missing file is made";
  ASSERT_EQ(fs_.Close(opened.handle), 0);
  EXPECT_TRUE(StatOf(dir_ + "NEW.PAS").is_regular);

  // Set only after the file has its new contents, since from here on it cannot be opened for
  // output. TearDown clears the attribute again.
  ASSERT_TRUE(::SetFileAttributesW(Wide(dir_ + "OUT.PAS").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", {}, &opened), 5);
  EXPECT_EQ(Read(dir_ + "OUT.PAS", &err), "new") << "a refused file keeps its bytes";
}

TEST_F(WinFileSystemTest, DevicesAreNeverTakenForOneFile) {
  // Devices have no file index: input NUL with output NUL, or CON with NUL,
  // must not read as the output being the input.
  FileHandle in = -1;
  ASSERT_EQ(fs_.OpenRead("NUL", &in), 0);
  OpenedOutput opened;
  ASSERT_EQ(fs_.OpenOutput("NUL", OutputGuard{{in}}, &opened), 0);
  // opened.open[0] describes the guard's first handle, here the input. Both sides are NUL, yet
  // they must not count as the same file, or the open above would have been refused.
  EXPECT_FALSE(SameFile(opened.open[0], opened.info));
  EXPECT_FALSE(opened.open[0].is_regular);
  ASSERT_EQ(fs_.Close(in), 0);
  ASSERT_EQ(fs_.Close(opened.handle), 0);
}

// Another run writing the output holds it as this one would: its share mode
// refuses a second writer.
TEST_F(WinFileSystemTest, AFileHeldByAnotherProcessIsASharingViolation) {
  Write("HELD.DBF", "table");
  {
    // The inner block ends the holder's life before TearDown, which could not delete the file
    // while the child has it open.
    Holder holder(dir_ + "HELD.DBF");
    // Without this check a child that failed to start would show up below as opens that wrongly
    // succeed.
    ASSERT_TRUE(holder.holding()) << "the other process could not take the file";
    FileHandle h = -1;
    EXPECT_EQ(fs_.OpenReadWrite(dir_ + "HELD.DBF", &h), 32);
    EXPECT_EQ(fs_.OpenRead(dir_ + "HELD.DBF", &h), 32);
    OpenedOutput opened;
    EXPECT_EQ(fs_.OpenOutput(dir_ + "HELD.DBF", {}, &opened), 32);
    // Stat must work even while opens for reading fail with 32, so that a held file can still be
    // compared with others.
    EXPECT_TRUE(StatOf(dir_ + "HELD.DBF").exists) << "its identity is still known";
  }
  OpenedOutput first, second;
  ASSERT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", {}, &first), 0);
  // Share modes apply to each handle and not to each process, so a second open from this same
  // program meets the same refusal.
  EXPECT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", {}, &second), 32);
  ASSERT_EQ(fs_.Close(first.handle), 0);
}

// A program a run reads is never cut under it by a run that names it as
// its output; a program another run writes is not read meanwhile.
TEST_F(WinFileSystemTest, AFileHeldForReadingIsNoOutputAndTheOtherWayRound) {
  Write("X.TXT", "a program being read\r\n");
  FileHandle in = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "X.TXT", &in), 0);
  ASSERT_EQ(fs_.HoldForReading(in), 0);
  OpenedOutput out;
  EXPECT_EQ(fs_.OpenOutput(dir_ + "X.TXT", {}, &out), 32);
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "X.TXT", &err), "a program being read\r\n");
  EXPECT_EQ(err, 0);
  ASSERT_EQ(fs_.Close(in), 0);

  ASSERT_EQ(fs_.OpenOutput(dir_ + "X.TXT", {}, &out), 0) << "the hold ends with its handle";
  FileHandle reader = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "X.TXT", &reader), 0);
  EXPECT_EQ(fs_.HoldForReading(reader), 32);
  ASSERT_EQ(fs_.Close(reader), 0);
  ASSERT_EQ(fs_.Close(out.handle), 0);
}

// A pipe whose writer has gone (standard input from a program that ended)
// is at its end once its bytes are read: Windows says so with
// ERROR_BROKEN_PIPE, which is no failure.
TEST_F(WinFileSystemTest, APipeWhoseWriterHasGoneIsAtItsEnd) {
  // The process id keeps runs at the same time from colliding, since pipe names are shared by the
  // whole machine.
  const std::string name = "\\\\.\\pipe\\kestrel-" + std::to_string(::GetCurrentProcessId());
  HANDLE server = ::CreateNamedPipeW(Wide(name).c_str(), PIPE_ACCESS_OUTBOUND,
                                     PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  FileHandle h = -1;
  // The reader has to connect before the write and before the server closes, because the pipe
  // exists only while a handle to it is open.
  ASSERT_EQ(fs_.OpenRead(name, &h), 0);
  DWORD written = 0;
  // Five bytes fit in the pipe's buffer, so this returns without a reader waiting, and they remain
  // readable after the server end is closed.
  ASSERT_TRUE(::WriteFile(server, "* a\r\n", 5, &written, nullptr));
  ::CloseHandle(server);
  char buf[16];
  std::size_t got = 0;
  ASSERT_EQ(fs_.Read(h, buf, sizeof buf, &got), 0);
  EXPECT_EQ(std::string(buf, got), "* a\r\n");
  // The buffer was emptied by the first read, so this one meets the broken pipe. It must report 0
  // with no bytes, as at the end of an ordinary file.
  EXPECT_EQ(fs_.Read(h, buf, sizeof buf, &got), 0) << "the writer's end is the end of input";
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(fs_.Close(h), 0);
}

TEST_F(WinFileSystemTest, PositionedReadsLeaveThePositionAlone) {
  Write("T.DBF", "0123456789");
  FileHandle h = -1;
  // The helper opens the file and hands back the handle still open, so the rest of the test can
  // use it and must close it. The macro stops the test if the helper failed fatally, when h may
  // not be valid.
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectPositionedReadsLeaveThePositionAlone(fs_, dir_ + "T.DBF", &h));
  FileInfo info;
  ASSERT_EQ(fs_.StatHandle(h, &info), 0);
  EXPECT_TRUE(info.is_regular);
  EXPECT_EQ(fs_.Close(h), 0);
}

TEST(WinEnvironmentTest, CountryComesFromTheUserLocale) {
  WinEnvironment env;
  std::optional<int> code = env.SystemCountry();
  ASSERT_TRUE(code.has_value());
  wchar_t text[8] = {};
  // The expected country is asked of Windows at run time, so the test holds on a machine with any
  // regional setting.
  ASSERT_GT(::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTCOUNTRY, text, 8), 0);
  EXPECT_EQ(*code, std::stoi(std::wstring(text)));
  // The leading zero shows that Get returns the text unchanged. This call changes the Win32
  // environment and not the C runtime's copy, so Get has to see the former.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"KESTREL_TEST_VALUE", L"049"));
  EXPECT_EQ(env.Get("KESTREL_TEST_VALUE"), std::optional<std::string>("049"));
  EXPECT_EQ(env.Get("KESTREL_TEST_UNSET"), std::nullopt);
}

// Standard output as a console of its own: here a pipe to the test runner,
// so the log form, and what is written reaches it.
TEST(StandardOutputConsoleTest, APipeTakesTheLogForm) {
  WinEnvironment env;
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console handle. A run started by hand in a console is
  // skipped, since the log form is not expected there.
  if (::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    GTEST_SKIP() << "standard output is a console here";
  }
  std::unique_ptr<ConsoleDevice> out = StandardOutputConsole(env);
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->IsTerminal());
  EXPECT_EQ(out->Write("standard output console\n"), 0);
  // With no console behind the output, these two calls have nothing to change and only need to
  // return.
  out->QuietControlEcho();
  out->RestoreControlEcho();
}

}  // namespace
}  // namespace kestrel
