// The page never costs a file: every refused target is left byte for byte,
// and a page that cannot be written whole leaves the old one as it was.
#include "preview/page_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "kestrel_screens/screens_run.h"
#include "support/fake_platform.h"
#include "support/table_builder.h"

namespace kestrel::screens {
namespace {

using kestrel::testing::FakeConsole;
using kestrel::testing::FakePlatform;

const std::string kProgram = "USE CUSTOMER\r\nCLEAR\r\n@ 05,16 GET CUSTNAME\r\nREAD\r\n";
const std::string kPascal = "ClrScr;\r\nSayGet(17, 6, '', _CUSTNAME, _S, 20, 0);\r\nReadGets;\r\n";
const std::string kOldPage = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">" +
                             std::string(kPageMark) + "</head><body>old</body></html>\n";

class PageFileTest : public ::testing::Test {
 protected:
  PageFileTest() {
    p_.files.AddFile("/work/CUSTOMER.DBF", testing::DbaseIIITable({{"CUSTNAME", 'C', 20}}));
    p_.files.AddFile("/work/ENTRY.PRG", kProgram);
    p_.files.AddFile("/work/ENTRY.PAS", kPascal);
  }
  int Run(const std::vector<std::string>& args) {
    p_.console.bytes.clear();
    return RunScreens(args, p_.platform, out_);
  }
  // Nothing beside the files the test made: no work file left behind.
  void ExpectNoWorkFile(const std::string& page) {
    EXPECT_FALSE(p_.files.Exists(page + ".kestrel-screens-part"));
  }

  FakePlatform p_;
  FakeConsole out_;
};

TEST_F(PageFileTest, RefusesEveryFileTheRunReadsAndAnyThatIsNoPage) {
  p_.files.AddFile("/work/NOTES.TXT", "my notes\r\n");
  p_.files.AddFile("/work/pre-mark.html", "<!DOCTYPE html><html>an older page</html>\n");
  p_.files.Link("/work/ALIAS.PRG", "/work/ENTRY.PRG");
  p_.files.AddDirectory("/work/DIR.HTML");
  p_.files.AddFile("/work/PAGE.PRG", kOldPage);
  const struct {
    std::string page;  // as given
    std::string path;  // the file it leads to
    std::vector<std::string> files;
  } cases[] = {
      {"CUSTOMER.DBF", "/work/CUSTOMER.DBF", {"ENTRY"}},  // a table a USE opened
      {"customer.dbf", "/work/CUSTOMER.DBF", {"ENTRY"}},  // the same, another case
      {"ENTRY.PAS", "/work/ENTRY.PAS", {"ENTRY", "ENTRY.PAS"}},
      {"ENTRY.PRG", "/work/ENTRY.PRG", {"ENTRY"}},
      {"ALIAS.PRG", "/work/ALIAS.PRG", {"ENTRY"}},          // another name of the program
      {"NOTES.TXT", "/work/NOTES.TXT", {"ENTRY"}},          // no page
      {"pre-mark.html", "/work/pre-mark.html", {"ENTRY"}},  // a page without the mark
      // A page of its own that this run reads (as its program) is refused
      // too: reading it is what the run is doing.
      {"PAGE.PRG", "/work/PAGE.PRG", {"PAGE"}},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> before = p_.files.Contents(c.path);
    std::vector<std::string> args = {"--html", c.page};
    args.insert(args.end(), c.files.begin(), c.files.end());
    EXPECT_EQ(Run(args), kExitTrouble) << c.page;
    EXPECT_NE(p_.console.bytes.find("left as it is"), std::string::npos) << p_.console.bytes;
    EXPECT_EQ(p_.files.Contents(c.path), before) << c.page;
    ExpectNoWorkFile(c.path);
  }
  EXPECT_EQ(Run({"--html", "DIR.HTML", "ENTRY"}), kExitTrouble);
  EXPECT_EQ(p_.files.open_handles(), 0);
  // A FIFO is never opened to look for the mark: that may block for good.
  p_.files.AddSpecial("/work/fifo.html", kOldPage);
  EXPECT_EQ(Run({"--html", "fifo.html", "ENTRY"}), kExitTrouble);
  EXPECT_EQ(p_.files.specials_opened.count("/work/fifo.html"), 0u);
  EXPECT_EQ(p_.files.Contents("/work/fifo.html"), kOldPage);
  ExpectNoWorkFile("/work/fifo.html");
}

TEST_F(PageFileTest, AFileWhereThePageIsWrittenFirstIsKept) {
  const std::string part = "/work/entry.html.kestrel-screens-part";
  p_.files.AddFile(part, "someone's file\n");
  EXPECT_EQ(Run({"--html", "entry.html", "ENTRY"}), kExitTrouble);
  EXPECT_EQ(p_.files.Contents(part), "someone's file\n");
  EXPECT_FALSE(p_.files.Exists("/work/entry.html"));
  // One left by a run that was killed is taken again.
  p_.files.AddFile(part, kOldPage.substr(0, kOldPage.find(kPageMark) + kPageMark.size()));
  EXPECT_EQ(Run({"--html", "entry.html", "ENTRY"}), kExitClean) << p_.console.bytes;
  ExpectNoWorkFile("/work/entry.html");
  // So is an empty one: a run killed before its first write leaves that.
  p_.files.AddFile(part, "");
  EXPECT_EQ(Run({"--html", "entry.html", "ENTRY"}), kExitClean) << p_.console.bytes;
  ExpectNoWorkFile("/work/entry.html");
}

TEST_F(PageFileTest, APageOfItsOwnIsWrittenOverAndCarriesTheMark) {
  p_.files.AddFile("/work/entry.html", kOldPage);
  EXPECT_EQ(Run({"--html", "entry.html", "ENTRY", "ENTRY.PAS"}), kExitClean) << p_.console.bytes;
  const std::string page = p_.files.Contents("/work/entry.html").value_or("");
  EXPECT_NE(page.find(kPageMark), std::string::npos);
  EXPECT_LT(page.find(kPageMark), kMarkWithin);
  EXPECT_EQ(page.find("old"), std::string::npos);
  ExpectNoWorkFile("/work/entry.html");
  // A second run writes over its own page again.
  EXPECT_EQ(Run({"--html", "entry.html", "ENTRY"}), kExitClean) << p_.console.bytes;
}

TEST_F(PageFileTest, AFullDiskLeavesNoPageAndTheOldOneAsItWas) {
  p_.files.disk_free = 100;
  EXPECT_EQ(Run({"--html", "new.html", "ENTRY"}), kExitTrouble);
  EXPECT_FALSE(p_.files.Exists("/work/new.html"));
  ExpectNoWorkFile("/work/new.html");
  EXPECT_NE(p_.console.bytes.find("no page is written"), std::string::npos) << p_.console.bytes;

  p_.files.AddFile("/work/old.html", kOldPage);
  p_.files.disk_free = 100;
  EXPECT_EQ(Run({"--html", "old.html", "ENTRY"}), kExitTrouble);
  EXPECT_EQ(p_.files.Contents("/work/old.html"), kOldPage);
  ExpectNoWorkFile("/work/old.html");
}

TEST_F(PageFileTest, CtrlCWhileThePageIsWrittenLeavesTheOldOne) {
  p_.files.AddFile("/work/old.html", kOldPage);
  for (int look = 1; look <= 3; ++look) {
    p_.interrupts.arrive_at_look = look;
    p_.interrupts.looks = 0;
    EXPECT_EQ(Run({"--html", "old.html", "ENTRY", "ENTRY.PAS"}), kExitTrouble) << look;
    EXPECT_EQ(p_.files.Contents("/work/old.html"), kOldPage) << look;
    ExpectNoWorkFile("/work/old.html");
  }
  EXPECT_FALSE(p_.interrupts.installed);  // restored at the end
}

// The last moments before the rename: a Ctrl-C after the last piece, and a
// close of the work file that fails, each leave the old page.
TEST_F(PageFileTest, NothingOnTheWayToTheRenameIsIgnored) {
  const struct {
    const char* why;
    std::function<void()> fault;  // made once every piece is given
    std::string said;
  } cases[] = {
      {"Ctrl-C", [&] { p_.interrupts.arrive_at_look = p_.interrupts.looks + 1; }, "interrupted"},
      {"a failed close", [&] { p_.files.close_error["/work/old.html.kestrel-screens-part"] = 29; },
       "cannot write old.html"},
  };
  for (const auto& c : cases) {
    p_.files.AddFile("/work/old.html", kOldPage);
    p_.interrupts.arrive_at_look.reset();
    p_.files.close_error.clear();
    WatchedFiles read(p_.files);
    const std::string refused =
        WritePage(p_.files, read, p_.interrupts, "old.html", [&](const auto& put) {
          put("<!DOCTYPE html>" + std::string(kPageMark) + "new");
          c.fault();
        });
    EXPECT_EQ(refused.rfind(c.said, 0), 0u) << c.why << ": " << refused;
    EXPECT_EQ(p_.files.Contents("/work/old.html"), kOldPage) << c.why;
    ExpectNoWorkFile("/work/old.html");
  }
}

}  // namespace
}  // namespace kestrel::screens
