// What only the Windows layer has: drive letters, "\" paths, names that
// differ only in case naming one file, the read-only attribute, a file held
// by another process, the Win32 error table, the user locale's country.
// Runs under wine here, and on Windows as it is. Ctrl-C through the
// console's control handler needs a console: console_ctrl_c_test.sh.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/files/wide_names.h"
#include "platform/files/win_error.h"
#include "platform/files/win_file_system.h"
#include "platform/system/real_platform.h"
#include "platform/system/win_system.h"
#include "windows/holder.h"

namespace kestrel {
namespace {

std::wstring Wide(const std::string& dos) {
  std::u16string w = WideFromDos(dos);
  return std::wstring(w.begin(), w.end());
}

TEST(Win32Errors, MapToTheDosNumbers) {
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

// A fresh directory under the user's temporary folder, by its full name
// with the drive letter ("C:\...\kestrel-NNNN\").
class WinFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    std::u16string t(temp, temp + ::lstrlenW(temp));
    ASSERT_TRUE(DosFromWide(t, &dir_));
    dir_ += "kestrel-" + std::to_string(::GetCurrentProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    ASSERT_TRUE(::CreateDirectoryW(Wide(dir_).c_str(), nullptr)) << dir_;
  }
  void TearDown() override {
    std::vector<std::string> names;
    if (fs_.ListDirectory(dir_, &names)) {
      for (const std::string& n : names) {
        ::SetFileAttributesW(Wide(dir_ + n).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(Wide(dir_ + n).c_str());
      }
    }
    ::RemoveDirectoryW(Wide(dir_).c_str());
  }

  void Write(const std::string& name, const std::string& bytes) {
    FileHandle h = -1;
    ASSERT_EQ(fs_.Create(dir_ + name, &h), 0) << name;
    std::size_t written = 0;
    ASSERT_EQ(fs_.Write(h, bytes.data(), bytes.size(), &written), 0);
    ASSERT_EQ(fs_.Close(h), 0);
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
  const std::string names[] = {dir_ + "Data.Txt",    dir_ + "DATA.TXT",  dir_ + "data.txt",
                               forward + "DATA.txt", lower + "DaTa.TxT", dir_ + "DATA.TXT."};
  FileInfo first = fs_.Stat(dir_ + "Data.Txt");
  ASSERT_TRUE(first.exists && first.is_regular);
  for (const std::string& name : names) {
    std::string host;
    ASSERT_EQ(fs_.ResolveName(name, &host), 0) << name;
    EXPECT_EQ(host, name) << "the drive and the separators stay as typed";
    uint16_t err = 0;
    EXPECT_EQ(Read(host, &err), "bytes") << name;
    EXPECT_EQ(err, 0) << name;
    FileInfo info = fs_.Stat(host);
    EXPECT_EQ(info.device, first.device) << name;
    EXPECT_EQ(info.inode, first.inode) << name;
  }
  std::vector<std::string> listed;
  ASSERT_TRUE(fs_.ListDirectory(dir_, &listed));
  EXPECT_EQ(listed, std::vector<std::string>{"Data.Txt"});
}

TEST_F(WinFileSystemTest, MissingFilesAndDirectoriesKeepTheirNumbers) {
  uint16_t err = 0;
  Read(dir_ + "NOSUCH.PRG", &err);
  EXPECT_EQ(err, 2);
  Read(dir_ + "NODIR\\NOSUCH.PRG", &err);
  EXPECT_EQ(err, 3);
  Read(dir_, &err);
  EXPECT_EQ(err, 5) << "a directory is not opened as a file";
  std::string host;
  EXPECT_EQ(fs_.ResolveName(std::string("A\0B", 3), &host), 2);
  EXPECT_EQ(fs_.ResolveName(std::string(300, 'A'), &host), 3);
  Read(dir_ + "A\x1b[2J*?.PRG", &err);
  EXPECT_EQ(err, 2) << "a name that Windows forbids names no file";
}

TEST_F(WinFileSystemTest, FullNamesCarryTheDriveAndKeepTrailingPeriods) {
  std::string cwd = fs_.CurrentDirectory();
  ASSERT_GE(cwd.size(), 2u);
  EXPECT_EQ(cwd[1], ':');
  EXPECT_EQ(fs_.FullName("FOO."), (cwd.back() == '\\' ? cwd : cwd + "\\") + "FOO.");
  EXPECT_EQ(fs_.FullName(dir_ + "SUB\\..\\T.DBF"), dir_ + "T.DBF");
  EXPECT_EQ(fs_.FullName(dir_ + "A/B.DBF"), dir_ + "A\\B.DBF");
}

TEST_F(WinFileSystemTest, CodePage437NamesRoundTrip) {
  const std::string name = "CAF\x90.PRG";  // "CAFÉ.PRG"
  Write(name, "x");
  std::vector<std::string> listed;
  ASSERT_TRUE(fs_.ListDirectory(dir_, &listed));
  EXPECT_EQ(listed, std::vector<std::string>{name});
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "caf\x82.prg", &err), "x") << "é and É are one letter in two cases";
}

TEST_F(WinFileSystemTest, ReadOnlyFilesAreReadButNotWritten) {
  Write("RO.DBF", "table");
  ASSERT_TRUE(::SetFileAttributesW(Wide(dir_ + "RO.DBF").c_str(), FILE_ATTRIBUTE_READONLY));
  FileHandle h = -1;
  EXPECT_EQ(fs_.OpenReadWrite(dir_ + "RO.DBF", &h), 5);
  EXPECT_EQ(fs_.Create(dir_ + "RO.DBF", &h), 5);
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "RO.DBF", &err), "table");
  EXPECT_EQ(err, 0);
}

// The output is opened without cutting it, checked for being the input by
// its identity, and only then cut.
TEST_F(WinFileSystemTest, AKeptCreateCutsNothingUntilTruncated) {
  Write("OUT.PAS", "old bytes");
  FileHandle h = -1;
  ASSERT_EQ(fs_.CreateKept(dir_ + "out.pas", &h), 0);
  FileInfo kept;
  ASSERT_EQ(fs_.Identify(h, &kept), 0);
  const FileInfo named = fs_.Stat(dir_ + "OUT.PAS");
  EXPECT_EQ(kept.device, named.device);
  EXPECT_EQ(kept.inode, named.inode);
  EXPECT_EQ(kept.size, 9u) << "nothing is cut on opening";
  ASSERT_EQ(fs_.Truncate(h), 0);
  FileInfo cut;
  ASSERT_EQ(fs_.Identify(h, &cut), 0);
  EXPECT_EQ(cut.size, 0u);
  std::size_t written = 0;
  ASSERT_EQ(fs_.Write(h, "new", 3, &written), 0);
  ASSERT_EQ(fs_.Close(h), 0);
  uint16_t err = 0;
  EXPECT_EQ(Read(dir_ + "OUT.PAS", &err), "new");

  ASSERT_EQ(fs_.CreateKept(dir_ + "NEW.PAS", &h), 0) << "a missing file is made";
  ASSERT_EQ(fs_.Close(h), 0);
  EXPECT_TRUE(fs_.Stat(dir_ + "NEW.PAS").is_regular);

  ASSERT_TRUE(::SetFileAttributesW(Wide(dir_ + "OUT.PAS").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(fs_.CreateKept(dir_ + "OUT.PAS", &h), 5);
  EXPECT_EQ(Read(dir_ + "OUT.PAS", &err), "new") << "a refused file keeps its bytes";
}

TEST_F(WinFileSystemTest, DevicesAreNeverTakenForOneFile) {
  // Devices have no file index: input NUL with output NUL, or CON with NUL,
  // must not read as the output being the input.
  FileHandle in = -1, out = -1;
  ASSERT_EQ(fs_.OpenRead("NUL", &in), 0);
  ASSERT_EQ(fs_.CreateKept("NUL", &out), 0);
  FileInfo a, b;
  ASSERT_EQ(fs_.Identify(in, &a), 0);
  ASSERT_EQ(fs_.Identify(out, &b), 0);
  EXPECT_FALSE(a.device == b.device && a.inode == b.inode);
  EXPECT_FALSE(a.is_regular);
  ASSERT_EQ(fs_.Close(in), 0);
  ASSERT_EQ(fs_.Close(out), 0);
}

TEST_F(WinFileSystemTest, AFileHeldByAnotherProcessIsASharingViolation) {
  Write("HELD.DBF", "table");
  Holder holder(dir_ + "HELD.DBF");
  ASSERT_TRUE(holder.holding()) << "the other process could not take the file";
  FileHandle h = -1;
  EXPECT_EQ(fs_.OpenReadWrite(dir_ + "HELD.DBF", &h), 32);
  EXPECT_EQ(fs_.OpenRead(dir_ + "HELD.DBF", &h), 32);
  EXPECT_EQ(fs_.Create(dir_ + "HELD.DBF", &h), 32);
  EXPECT_EQ(fs_.CreateKept(dir_ + "HELD.DBF", &h), 32);
  EXPECT_TRUE(fs_.Stat(dir_ + "HELD.DBF").exists) << "its identity is still known";
}

TEST_F(WinFileSystemTest, PositionedReadsLeaveThePositionAlone) {
  Write("T.DBF", "0123456789");
  FileHandle h = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "T.DBF", &h), 0);
  char buf[4] = {};
  std::size_t got = 0;
  ASSERT_EQ(fs_.Read(h, buf, 2, &got), 0);
  ASSERT_EQ(fs_.ReadAt(h, 6, buf, 4, &got), 0);
  EXPECT_EQ(std::string(buf, got), "6789");
  ASSERT_EQ(fs_.Read(h, buf, 3, &got), 0);
  EXPECT_EQ(std::string(buf, got), "234");
  ASSERT_EQ(fs_.ReadAt(h, 8, buf, 4, &got), 0);
  EXPECT_EQ(got, 2u) << "a read past the end gives what there is";
  EXPECT_TRUE(fs_.StatHandle(h).is_regular);
  EXPECT_EQ(fs_.Close(h), 0);
}

TEST(WinEnvironmentTest, CountryComesFromTheUserLocale) {
  WinEnvironment env;
  std::optional<int> code = env.SystemCountry();
  ASSERT_TRUE(code.has_value());
  wchar_t text[8] = {};
  ASSERT_GT(::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTCOUNTRY, text, 8), 0);
  EXPECT_EQ(*code, std::stoi(std::wstring(text)));
  ASSERT_TRUE(::SetEnvironmentVariableW(L"KESTREL_TEST_VALUE", L"049"));
  EXPECT_EQ(env.Get("KESTREL_TEST_VALUE"), std::optional<std::string>("049"));
  EXPECT_EQ(env.Get("KESTREL_TEST_UNSET"), std::nullopt);
}

// Standard output as a console of its own: here a pipe to the test runner,
// so the log form, and what is written reaches it.
TEST(StandardOutputConsoleTest, APipeTakesTheLogForm) {
  WinEnvironment env;
  DWORD mode = 0;
  if (::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    GTEST_SKIP() << "standard output is a console here";
  }
  std::unique_ptr<ConsoleDevice> out = StandardOutputConsole(env);
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->IsTerminal());
  EXPECT_EQ(out->Write("standard output console\n"), 0);
  out->QuietControlEcho();
  out->RestoreControlEcho();
}

}  // namespace
}  // namespace kestrel
