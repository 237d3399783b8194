// Whole surveys in-process against the fake platform: the rows of a folder
// in path order, each thing that keeps a part of a tree from being read a
// row of its own, the places that must not lie in the folder, the folder
// left as it was, and Ctrl-C.
#include "kestrel_survey/survey_run.h"

#include <gtest/gtest.h>

#include "run/failure_text.h"
#include "support/fake_platform.h"
#include "support/table_builder.h"
#include "survey/survey_disk.h"

namespace kestrel::survey {
namespace {

using kestrel::testing::FakeConsole;
using kestrel::testing::FakeEnvironment;
using kestrel::testing::SurveyDisk;
using kestrel::testing::SurveyInterrupts;

// A JSON file an earlier survey wrote: its header is its mark.
const std::string kOldJson =
    "{\"generator\":\"kestrel-survey\",\"version\":\"01.00\"}\n{\"path\":\"OLD.PRG\"}\n";

// Ends every line, the last one too, with CR LF, as DOS text files have it. The views are read
// only during the call, so temporaries such as "* " + name may be passed.
std::string Dos(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) out.append(l).append("\r\n");
  return out;
}

struct Outcome {
  int code;
  std::string report;   // standard output
  std::string console;  // standard error
};

class SurveyRunTest : public ::testing::Test {
 protected:
  SurveyRunTest() {
    disk.disk.AddDirectory("/work/app");
    disk.disk.AddFile("/work/app/CUSTOMER.DBF",
                      testing::DbaseIIITable({{"CUSTNO", 'N', 6}, {"CUSTNAME", 'C', 20}}));
  }
  void Add(const std::string& path, std::string data) {
    disk.disk.AddFile("/work/app/" + path, data);
  }
  void Folder(const std::string& path) { disk.disk.AddDirectory("/work/app/" + path); }

  Outcome Survey(std::vector<std::string> args) {
    Platform platform{disk, env, console, std_out, interrupts, clock, memory};
    report.bytes.clear();
    console.bytes.clear();
    const int code = RunSurvey(args, platform, report);
    return {code, report.bytes, console.bytes};
  }
  // Every file under /work/app, with its bytes.
  std::map<std::string, std::string> Folder() {
    std::map<std::string, std::string> files;
    std::vector<std::string> todo{"/work/app"};
    while (!todo.empty()) {
      const std::string dir = todo.back();
      todo.pop_back();
      std::vector<std::string> names;
      if (disk.disk.ListDirectory(dir, &names) != 0) continue;
      for (const std::string& n : names) {
        const std::string p = dir + "/" + n;
        if (StatOrNothing(disk.disk, p).is_directory) {
          todo.push_back(p);
        } else {
          files[p] = disk.disk.Contents(p).value_or("");
        }
      }
    }
    return files;
  }
  // The records after the header, which names the survey first.
  std::vector<std::string> JsonLines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string all = disk.disk.Contents(path).value_or("");
    for (std::size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1) {
      lines.push_back(all.substr(at, nl - at));
    }
    EXPECT_FALSE(lines.empty()) << path;
    if (lines.empty()) return lines;
    EXPECT_EQ(lines[0].rfind(R"({"generator":"kestrel-survey","version":")", 0), 0u) << lines[0];
    lines.erase(lines.begin());
    return lines;
  }

  // RunSurvey is given this outer disk, on which the tests set links and the unlistable and
  // unfollowable paths. Files are added and checked through the inner disk.disk.
  SurveyDisk disk;
  FakeEnvironment env;
  FakeConsole console, report;
  testing::CapturingSink std_out;
  SurveyInterrupts interrupts;
  testing::FakeClock clock;
  testing::FakeMemory memory;
};

TEST_F(SurveyRunTest, RowsComeInPathOrderWithTheirOutcomeAndLines) {
  Add("MENU.PRG", Dos({"* menu", "CLEAR", "@ 02,10 SAY \"Menu\"", "DO CUSTENT"}));
  Folder("sub");
  Add("sub/CUSTENT.PRG", Dos({"USE ..\\CUSTOMER", "@ 04,10 GET CUSTNAME", "READ"}));
  Add("sub/ORDERS.fmt", Dos({"* orders", "USE ORDERS"}));
  Add("NOTES.TXT", "not a program");
  const std::map<std::string, std::string> before = Folder();
  const Outcome o = Survey({"--jobs", "3", "--json", "/work/s.json", "app"});
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_EQ(o.report,
            "MENU.PRG: complete; 4 lines: * 1, CLEAR 1, SAY 1, unchanged 1;"
            " whole: 4 lines, 47 bytes, 75.0% translated;"
            " 0 of 2 statements with a call left as written, 1 other statement;"
            " 1 screen statement: 1 in place\n"
            "sub/CUSTENT.PRG: complete; 3 lines: USE 1, READ 1, GET 1;"
            " whole: 3 lines, 45 bytes, 100.0% translated;"
            " 0 of 3 statements with a call left as written, 0 other statements;"
            " tables ..\\CUSTOMER; 1 screen statement: 1 in place\n"
            "sub/ORDERS.fmt: Error #   2 (File not found) Failure to open /work/app/sub/ORDERS.DBF"
            " [OpenDbf] (line 2); 1 line: * 1; whole: 2 lines, 22 bytes, 1 not reached,"
            " 50.0% translated; 1 of 1 statement with a call left as written,"
            " 0 other statements; tables ORDERS (missing)\n"
            "Blockers, by the programs each stops:\n"
            "  missing table ORDERS: 1 program (first sub/ORDERS.fmt)\n"
            "Entry points: MENU.PRG\n"
            "Format files: sub/ORDERS.fmt named by no program\n"
            "3 programs: 2 complete, 1 failed, 2 clean; 1 table missing;"
            " 1 statement with a call left\n"
            "8 lines: * 2, USE 1, CLEAR 1, READ 1, SAY 1, GET 1, unchanged 1\n"
            "whole: 9 lines, 114 bytes, 1 not reached\n"
            "2 screen statements: 2 in place\n");
  const std::vector<std::string> json = JsonLines("/work/s.json");
  ASSERT_EQ(json.size(), 4u);
  EXPECT_EQ(json[3].rfind(R"({"totals":{"programs":3,"complete":2,"failed":1,)", 0), 0u) << json[3];
  EXPECT_NE(json[2].find("\"end\":\"report\",\"exit_code\":2,\"failure\":2,\"line\":2"),
            std::string::npos)
      << json[2];
  EXPECT_EQ(Folder(), before);
}

// The page of a program comes from the lines its row counts: those the run
// read, and of one that stopped, those the survey read on past the stop.
TEST_F(SurveyRunTest, APageIsDrawnFromTheOneReadingOfItsProgram) {
  Add("CUSTENT.PRG",
      Dos({"USE CUSTOMER", "CLEAR", "@ 02,10 SAY \"Customers\"", "@ 04,10 GET CUSTNAME", "READ"}));
  Add("STOPS.PRG", Dos({"CLEAR", "@ 01,01 SAY \"Before\"", "USE NOWHERE", "@ 05,05 SAY \"Past\""}));
  const Outcome o = Survey({"--jobs", "1", "--out", "/work/pas", "--html", "/work/pages", "app"});
  EXPECT_EQ(o.code, kExitProblems) << o.report;
  EXPECT_EQ(disk.opened_to_read["/work/app/CUSTENT.PRG"], 1);
  EXPECT_EQ(disk.opened_to_read["/work/app/STOPS.PRG"], 2);
  const std::string page = disk.disk.Contents("/work/pages/CUSTENT.PRG.html").value_or("");
  EXPECT_NE(page.find("CUSTENT.PRG lines 2-5 | CUSTENT.PAS lines 18-21 | 0 cells differ"),
            std::string::npos);
  const std::string stopped = disk.disk.Contents("/work/pages/STOPS.PRG.html").value_or("");
  EXPECT_NE(stopped.find("Past"), std::string::npos) << stopped;
  EXPECT_NE(o.report.find("STOPS.PRG: Error"), std::string::npos) << o.report;
}

TEST_F(SurveyRunTest, FreeFormRowsStandBesideTheFixedColumnsAndWriteTheFreeFormTranslation) {
  Add("ENTRY.PRG", Dos({"STORE SPACE(8) TO mcode", "clear", "   @ 2, 5 say 'Code' get mcode",
                        "@ 4,5 GET NOSUCH", "read"}));
  const Outcome o = Survey({"--free-form", "--out", "/work/pas", "app"});
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_EQ(o.report.substr(0, o.report.find('\n')),
            "ENTRY.PRG: complete; free form: 3 statements translated, 1 line left for hand,"
            " 1 other statement; fixed columns: complete; 5 lines: unchanged 5;"
            " whole: 5 lines, 88 bytes, 0.0% translated;"
            " 2 screen statements: 1 in place, 1 by hand");
  const std::string pas = disk.disk.Contents("/work/pas/ENTRY.PAS").value_or("");
  EXPECT_NE(pas.find("SayGet( 6,  3, 'Code', _mcode"), std::string::npos) << pas;
  EXPECT_NE(pas.find("{ by hand: @ 4,5 GET NOSUCH }"), std::string::npos) << pas;
}

// What stands where the survey writes is replaced only where it may be: a
// JSON file only over an earlier survey's, a translation never over a table.
TEST_F(SurveyRunTest, NothingThatIsNotTheSurveysIsWrittenOver) {
  Add("MENU.PRG", Dos({"* menu"}));
  const std::string table = testing::DbaseIIITable({{"CUSTNO", 'N', 6}});
  disk.disk.AddFile("/work/notes.json", "someone's notes\n");
  disk.disk.AddDirectory("/work/pas");
  disk.disk.AddFile("/work/pas/MENU.PAS", table);
  Outcome o = Survey({"--json", "/work/notes.json", "app"});
  EXPECT_EQ(o.code, kExitTrouble);
  EXPECT_EQ(o.console,
            "kestrel-survey: cannot write /work/notes.json: " + FailureWords(kAccessDenied) +
                " (a file that is not a JSON file of kestrel-survey is kept)\n");
  EXPECT_EQ(disk.disk.Contents("/work/notes.json"), "someone's notes\n");
  o = Survey({"--out", "/work/pas", "app"});
  EXPECT_NE(o.report.find("translation not written: " + FailureWords(kAccessDenied)),
            std::string::npos)
      << o.report;
  EXPECT_EQ(disk.disk.Contents("/work/pas/MENU.PAS"), table);
  EXPECT_FALSE(disk.disk.Exists("/work/pas/MENU.PAS.kestrel-part"));
}

#ifdef _WIN32
const std::string kPeriodEndKind = "not_windows_name";
const std::string kPeriodEndReason =
    "a name ending in a period, which Windows cannot hold: it is read as END.PRG";
#else
const std::string kPeriodEndKind = "unfollowable";
const std::string kPeriodEndReason = "a broken link or a link loop";
#endif

TEST_F(SurveyRunTest, EveryObstacleIsARowOfItsOwnAndTheSurveyGoesOn) {
  Folder("locked");
  Add("locked/HIDDEN.PRG", Dos({"* never seen"}));
  disk.unlistable.insert("/work/app/locked");
  Add("GONE.PRG", "");
  disk.unfollowable.insert("/work/app/GONE.PRG");
  disk.unfollowable.insert("/work/app/DANGLING");
  disk.disk.AddFile("/work/app/DANGLING", "");
  // Listed, but what the name opens is not there: on Windows the name
  // itself is the reason (it names END.PRG), elsewhere a broken link.
  disk.unfollowable.insert("/work/app/END.PRG.");
  disk.disk.AddFile("/work/app/END.PRG.", "");
  Folder("deep");
  disk.links["/work/app/deep/up"] = "/work/app";
  Folder("DIR.PRG");
  Add("MY PROG.PRG", Dos({"* blank in its name"}));
  // kestrel takes these for a folder and a drive: B.PRG and Y.PRG.
  Add("A\\B.PRG", Dos({"* backslash in its name"}));
  Add("X:Y.PRG", Dos({"* colon in its name"}));
  Add("BAD.DBF", "not a table");
  Add("BAD.PRG", Dos({"USE BAD"}));
  Add("OK.PRG", Dos({"* fine"}));
  const Outcome o = Survey({"--json", "/work/s.json", "app"});
  EXPECT_EQ(o.code, kExitProblems);
  const std::vector<std::string> json = JsonLines("/work/s.json");
  std::vector<std::string> kinds;
  for (const std::string& line : json) {
    if (line.rfind("{\"path\"", 0) != 0) continue;  // the totals, last
    const std::size_t bytes = line.find(",\"path_bytes\"");
    kinds.push_back(line.substr(0, bytes) +
                    line.substr(line.find(",", bytes + 1),
                                line.find(",\"clean\"") - line.find(",", bytes + 1)));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{
                       R"({"path":"A\\B.PRG","kind":"not_dos_name")",
                       R"({"path":"BAD.PRG","kind":"program")",
                       R"({"path":"DANGLING","kind":"unfollowable")",
                       R"({"path":"DIR.PRG","kind":"program")",
                       R"({"path":"END.PRG.","kind":")" + kPeriodEndKind + "\"",
                       R"({"path":"GONE.PRG","kind":"program")",
                       R"({"path":"MY PROG.PRG","kind":"not_dos_name")",
                       R"({"path":"OK.PRG","kind":"program")",
                       R"({"path":"X:Y.PRG","kind":"not_dos_name")",
                       R"({"path":"deep/up","kind":"folder_loop")",
                       R"({"path":"locked","kind":"unreadable_folder")",
                   }));
  EXPECT_NE(json[1].find("\"failure\":210"), std::string::npos) << json[1];
  // A folder named as a program is refused as kestrel refuses it.
  EXPECT_NE(json[3].find("\"outcome\":\"Runtime error 005 at 0001:0127.\""), std::string::npos)
      << json[3];
  EXPECT_NE(json[4].find(kPeriodEndReason), std::string::npos) << json[4];
  EXPECT_NE(json[7].find("\"clean\":true"), std::string::npos) << json[7];
}

// A link that leads out of the folder is listed, not followed: not to
// another tree, not to the root of the machine, not to a program, even
// through a link that stays inside. One that stays inside is followed as
// a folder, or read as a program.
TEST_F(SurveyRunTest, LinksThatLeaveTheFolderAreListedNotFollowed) {
  disk.disk.AddDirectory("/work/other");
  disk.disk.AddFile("/work/other/FAR.PRG", Dos({"* far"}));
  disk.disk.AddFile("/TOP.PRG", Dos({"* top"}));
  Folder("inner");
  Add("inner/NEAR.PRG", Dos({"* near"}));
  disk.links["/work/app/far"] = "/work/other";
  disk.links["/work/app/machine"] = "/";
  disk.links["/work/app/twin"] = "/work/app/inner";
  disk.links["/work/app/OUT.PRG"] = "/work/other/FAR.PRG";
  disk.links["/work/app/inner/VIA.PRG"] = "/work/app/OUT.PRG";
  disk.links["/work/app/SAME.PRG"] = "/work/app/inner/NEAR.PRG";
  Folder("locked");
  disk.unlistable.insert("/work/app/locked");
  const Outcome o = Survey({"app"});
  EXPECT_EQ(o.report.find("FAR.PRG"), std::string::npos) << o.report;
  EXPECT_EQ(o.report.find("TOP.PRG"), std::string::npos) << o.report;
  EXPECT_NE(o.report.find("far: not surveyed: link to a folder outside the surveyed one"),
            std::string::npos)
      << o.report;
  EXPECT_NE(o.report.find("machine: not surveyed: link to a folder outside the surveyed one"),
            std::string::npos)
      << o.report;
  EXPECT_NE(o.report.find("twin/NEAR.PRG: complete"), std::string::npos) << o.report;
  EXPECT_NE(o.report.find("SAME.PRG: complete"), std::string::npos) << o.report;
  for (const char* out : {"OUT.PRG", "inner/VIA.PRG"}) {
    EXPECT_NE(o.report.find(std::string(out) +
                            ": not surveyed: link to a file outside the surveyed one, not read"),
              std::string::npos)
        << o.report;
  }
  EXPECT_EQ(disk.opened_to_read["/work/other/FAR.PRG"], 0);
  EXPECT_NE(
      o.report.find("locked: not surveyed: folder not readable: " + FailureWords(kAccessDenied)),
      std::string::npos)
      << o.report;
}

// A folder whose full path is past the host's limit is surveyed: kestrel
// run there is given its names alone, and only they are held to the limit
// (Windows' 259 characters, here the fake's 4095).
TEST_F(SurveyRunTest, AProgramDeeperThanTheHostsLimitIsSurveyed) {
  std::string deep;
  while (("/work/app/" + deep).size() <= disk.MaxPath()) {
    deep += std::string(100, 'D') + "/";
    Folder(deep.substr(0, deep.size() - 1));
  }
  Add(deep + "A.PRG", Dos({"USE CUST", "@ 01,01 GET CUSTNO"}));
  Add(deep + "CUST.DBF", testing::DbaseIIITable({{"CUSTNO", 'N', 6}}));
  const Outcome o = Survey({"app"});
  EXPECT_EQ(o.code, kExitClean) << o.report;
  EXPECT_NE(o.report.find("A.PRG: complete; 2 lines: USE 1, GET 1; whole: "), std::string::npos)
      << o.report.substr(o.report.size() > 300 ? o.report.size() - 300 : 0);
}

// A format file beside the program of its stem is written under a name of
// its own, as if that name were given to kestrel; neither overwrites the
// other.
TEST_F(SurveyRunTest, AFormatFileAndItsProgramOfOneStemEachKeepTheirTranslation) {
  Add("FOO.FMT", Dos({"@ 01,01 SAY \"fmt\""}));
  Add("FOO.PRG", Dos({"* prg"}));
  const Outcome o = Survey({"--out", "/work/out", "--json", "/work/s.json", "app"});
  EXPECT_EQ(o.code, kExitClean) << o.report;
  const std::vector<std::string> json = JsonLines("/work/s.json");
  ASSERT_EQ(json.size(), 3u);
  EXPECT_EQ(json[0].rfind(R"({"path":"FOO.FMT",)", 0), 0u) << json[0];
  EXPECT_EQ(json[1].rfind(R"({"path":"FOO.PRG",)", 0), 0u) << json[1];
  EXPECT_EQ(json[1].find("output_taken_by"), std::string::npos) << json[1];
  const std::string format = disk.disk.Contents("/work/out/FOO_FMT.PAS").value_or("");
  EXPECT_NE(format.find("AT( 2,  2, 'fmt');"), std::string::npos) << format;
  const std::string program = disk.disk.Contents("/work/out/FOO.PAS").value_or("");
  EXPECT_NE(program.find("{* prg}"), std::string::npos) << program;
}

// A format file takes its table from a program of its folder that names it
// from there: a name into another folder names another file; one from a
// drive's root is known by its stem.
TEST_F(SurveyRunTest, AFormatFileTakesTheTableOfTheProgramThatNamesItFromItsFolder) {
  Add("HERE.FMT", Dos({"@ 01,01 GET CUSTNO"}));
  Add("ROOT.FMT", Dos({"@ 01,01 GET CUSTNO"}));
  Add("ELSE.PRG", Dos({"USE CUSTOMER", "SET FORMAT TO SUB\\HERE"}));
  Add("ROOTED.PRG", Dos({"USE CUSTOMER", "SET FORMAT TO C:\\APP\\ROOT.FMT"}));
  // Text to show and a statement cut by ";" are read as dBASE reads them.
  Add("SHOWN.PRG", Dos({"USE CUSTOMER", "TEXT", "SET FORMAT TO HERE", "ENDTEXT"}));
  Add("CUT.FMT", Dos({"@ 01,01 GET CUSTNO"}));
  Add("CUTTER.PRG", Dos({"USE CUSTOMER", "SET FORMAT ;", "  TO CUT"}));
  (void)Survey({"--json", "/work/s.json", "app"});
  const std::vector<std::string> json = JsonLines("/work/s.json");
  ASSERT_GE(json.size(), 5u);
  EXPECT_EQ(json[0].rfind(R"({"path":"CUT.FMT",)", 0), 0u) << json[0];
  EXPECT_NE(json[0].find(R"("format_of":"CUTTER.PRG")"), std::string::npos) << json[0];
  EXPECT_EQ(json[3].rfind(R"({"path":"HERE.FMT",)", 0), 0u) << json[3];
  EXPECT_EQ(json[3].find("\"format_of\""), std::string::npos) << json[3];
  EXPECT_EQ(json[4].rfind(R"({"path":"ROOT.FMT",)", 0), 0u) << json[4];
  EXPECT_NE(json[4].find(R"("format_of":"ROOTED.PRG")"), std::string::npos) << json[4];
}

// A program of a folder above names a format file by its path: it lends its
// table, and is named by its path from the surveyed folder.
TEST_F(SurveyRunTest, AFormatFileTakesTheTableOfAProgramAboveThatNamesItsPath) {
  Add("CUSTOMER.DBF", std::string(32, '\0'));
  Add("MAIN.PRG", Dos({"USE CUSTOMER", "SET FORMAT TO SUB\\DEEP\\SCR"}));
  Folder("SUB");
  Folder("SUB/DEEP");
  Add("SUB/DEEP/SCR.FMT", Dos({"@ 01,01 GET CUSTNO"}));
  Add("SUB/DEEP/NOBODY.FMT", Dos({"@ 01,01 GET CUSTNO"}));
  Add("SUB/MID.PRG", Dos({"USE CUSTOMER", "SET FORMAT TO DEEP\\OTHER"}));
  Add("SUB/DEEP/OTHER.FMT", Dos({"@ 01,01 GET CUSTNO"}));
  (void)Survey({"--json", "/work/s.json", "app"});
  const std::vector<std::string> json = JsonLines("/work/s.json");
  ASSERT_GE(json.size(), 4u);
  EXPECT_EQ(json[2].rfind(R"({"path":"SUB/DEEP/OTHER.FMT",)", 0), 0u) << json[2];
  EXPECT_NE(json[2].find(R"("format_of":"SUB/MID.PRG")"), std::string::npos) << json[2];
  EXPECT_EQ(json[1].rfind(R"({"path":"SUB/DEEP/NOBODY.FMT",)", 0), 0u) << json[1];
  EXPECT_EQ(json[1].find("\"format_of\""), std::string::npos) << json[1];
  EXPECT_EQ(json[3].rfind(R"({"path":"SUB/DEEP/SCR.FMT",)", 0), 0u) << json[3];
  EXPECT_NE(json[3].find(R"("format_of":"MAIN.PRG")"), std::string::npos) << json[3];
}

TEST_F(SurveyRunTest, PlacesInsideTheFolderAreRefusedAndNothingIsWritten) {
  Add("A.PRG", Dos({"* a"}));
  Folder("inner");
  disk.disk.AddDirectory("/work/elsewhere");
  // By its spelling this path lies outside the folder; only following the link shows that it ends
  // in app/inner. The last two cases depend on this.
  disk.links["/work/elsewhere/into"] = "/work/app/inner";
  const std::map<std::string, std::string> before = Folder();
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--out", "app/out", "app"},
           {"--out", "app", "app"},
           {"--html", "/work/app/inner/pages", "app"},
           {"--json", "app/s.json", "app"},
           {"--json", "/work/elsewhere/into/s.json", "app"},
           {"--html", "elsewhere/into", "app"},
       }) {
    const Outcome o = Survey(args);
    EXPECT_EQ(o.code, kExitTrouble) << args[0] << " " << args[1];
    EXPECT_NE(o.console.find("lies inside app"), std::string::npos) << o.console;
    EXPECT_EQ(Folder(), before) << args[1];
  }
}

TEST_F(SurveyRunTest, AnIndexPageThatIsNotTheSurveysIsNotWrittenOver) {
  Add("A.PRG", Dos({"* a"}));
  disk.disk.AddDirectory("/work/site");
  disk.disk.AddFile("/work/site/index.html", "<html>someone's own page</html>");
  const Outcome refused = Survey({"--html", "/work/site", "app"});
  EXPECT_EQ(refused.code, kExitTrouble);
  EXPECT_NE(refused.console.find("did not write"), std::string::npos) << refused.console;
  EXPECT_EQ(disk.disk.Contents("/work/site/index.html"), "<html>someone's own page</html>");
  // Its own page it writes again.
  ASSERT_EQ(Survey({"--html", "/work/pages", "app"}).code, kExitClean);
  // The first run made index.html, so this one meets an existing page and must know it as its own.
  ASSERT_EQ(Survey({"--html", "/work/pages", "app"}).code, kExitClean);
  EXPECT_NE(disk.disk.Contents("/work/pages/index.html").value_or("").find("A.PRG"),
            std::string::npos);
}

TEST_F(SurveyRunTest, BadCommandLinesAreRefusedWithTheUsage) {
  // In turn: no folder, two folders, an unknown option, an option without its value, zero jobs, a
  // folder that does not exist, and a file where a folder belongs.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"app", "other"},
                                             {"--bogus", "app"},
                                             {"--out"},
                                             {"--jobs", "0", "app"},
                                             {"nosuch"},
                                             {"app/CUSTOMER.DBF"}}) {
    EXPECT_EQ(Survey(args).code, kExitTrouble) << (args.empty() ? "" : args[0]);
  }
  EXPECT_EQ(Survey({"--version"}).report.rfind("kestrel-survey - V", 0), 0u);
  EXPECT_NE(Survey({"--help"}).report.find("usage: kestrel-survey"), std::string::npos);
}

TEST_F(SurveyRunTest, TheHelpOrTheVersionIsAskedAnywhereTheHelpBeforeTheVersion) {
  const struct {
    std::vector<std::string> args;
    const char* starts;
  } cases[] = {
      {{"--help"}, "usage: kestrel-survey"},       {{"app", "-h"}, "usage: kestrel-survey"},
      {{"-V", "--help"}, "usage: kestrel-survey"}, {{"--help", "-V"}, "usage: kestrel-survey"},
      {{"--version"}, "kestrel-survey - V"},       {{"--jobs", "2", "-V"}, "kestrel-survey - V"},
  };
  for (const auto& c : cases) {
    const Outcome o = Survey(c.args);
    EXPECT_EQ(o.code, kExitClean) << c.args[0];
    EXPECT_EQ(o.report.rfind(c.starts, 0), 0u) << c.args[0] << ": " << o.report;
    EXPECT_EQ(o.console, "");
  }
}

TEST_F(SurveyRunTest, ManyProgramsGiveTheSameRecordsOnOneThreadAsOnMany) {
  // 7 and 40 share no factor, so i * 7 % 40 gives each number from 0 to 39 once, in a mixed order:
  // P0, P7, P14. Every fifth program, 8 in all, uses a missing table, hence kExitProblems and a
  // mix of failed and complete records.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "P" + std::to_string(i * 7 % 40) + ".PRG";
    Add(name, Dos({"* " + name, i % 5 == 0 ? "USE NONE" : "USE CUSTOMER", "@ 01,01 GET CUSTNO"}));
  }
  ASSERT_EQ(Survey({"--jobs", "1", "--json", "/work/one.json", "app"}).code, kExitProblems);
  ASSERT_EQ(Survey({"--jobs", "8", "--json", "/work/many.json", "app"}).code, kExitProblems);
  EXPECT_EQ(disk.disk.Contents("/work/one.json"), disk.disk.Contents("/work/many.json"));
}

TEST_F(SurveyRunTest, CtrlCEndsWith255AndLeavesNoPartOfAFile) {
  for (int i = 0; i < 20; ++i) Add("P" + std::to_string(i) + ".PRG", Dos({"* a", "* b", "* c"}));
  disk.disk.AddFile("/work/s.json", kOldJson);
  interrupts.arrive_at_look = 5;
  const Outcome o = Survey({"--json", "/work/s.json", "--html", "/work/pages", "app"});
  EXPECT_EQ(o.code, 255);
  EXPECT_EQ(disk.disk.Contents("/work/s.json"), kOldJson);
  EXPECT_FALSE(disk.disk.Exists("/work/s.json.kestrel-part"));
  EXPECT_FALSE(disk.disk.Exists("/work/pages/index.html"));
  std::vector<std::string> pages;
  ASSERT_EQ(disk.disk.ListDirectory("/work/pages", &pages), 0);
  for (const std::string& p : pages) EXPECT_EQ(p.find(".kestrel-part"), std::string::npos) << p;
}

// A full disk under a place the survey writes is the survey's failure, not
// the programs': one message naming the file and its failure, exit 2, no
// program reported as failed, no part of a file left and every older file
// as it was.
TEST_F(SurveyRunTest, AFullDiskUnderItsOwnFilesEndsTheSurveyAndKeepsTheOldFiles) {
  for (int i = 0; i < 12; ++i) Add("P" + std::to_string(10 + i) + ".PRG", Dos({"* p", "* q"}));
  const struct {
    std::vector<std::string> args;
    const char* full;
    const char* told;  // the file the message names
  } cases[] = {
      {{"--out", "/work/pas"}, "/work/pas", "/work/pas/P10.PAS"},
      {{"--html", "/work/pages"}, "/work/pages", "/work/pages/P10.PRG.html"},
      {{"--json", "/work/full/s.json"}, "/work/full", "/work/full/s.json"},
  };
  for (const auto& c : cases) {
    disk.disk.AddDirectory("/work/full");
    disk.disk.AddDirectory("/work/pas");
    disk.disk.AddFile("/work/pas/P10.PAS", "{ older translation }");
    disk.full_folder = c.full;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--jobs", "4", "app"});
    const Outcome o = Survey(args);
    EXPECT_EQ(o.code, kExitTrouble) << c.full;
    EXPECT_EQ(o.console, "kestrel-survey: cannot write " + std::string(c.told) + ": " +
                             FailureWords(kDiskWriteError) + "\n")
        << c.full;
    EXPECT_EQ(o.report.find("Runtime error"), std::string::npos) << o.report;
    EXPECT_EQ(disk.disk.Contents("/work/pas/P10.PAS"), "{ older translation }") << c.full;
    for (const char* folder : {"/work/pas", "/work/pages", "/work/full", "/work"}) {
      std::vector<std::string> names;
      (void)disk.disk.ListDirectory(folder, &names);
      for (const std::string& n : names) {
        EXPECT_EQ(n.find(".kestrel-part"), std::string::npos) << folder << "/" << n;
        EXPECT_TRUE(n == "P10.PAS" || n.find(".PAS") == std::string::npos) << n;
        EXPECT_NE(n, "index.html") << folder;
        EXPECT_NE(n, "s.json") << folder;
      }
    }
  }
}

// A second survey on a tree that another survey writes is refused before
// it writes anything; a file of the lock's name that holds bytes is kept.
TEST_F(SurveyRunTest, ASecondSurveyOnTheSameTreeIsRefused) {
  Add("A.PRG", Dos({"* a"}));
  disk.disk.AddDirectory("/work/pas");
  disk.disk.held_by_another_run.insert("/work/pas/.kestrel-survey-lock");
  Outcome o = Survey({"--out", "/work/pas", "--html", "/work/pas", "app"});
  EXPECT_EQ(o.code, kExitTrouble);
  EXPECT_EQ(o.console, "kestrel-survey: another survey writes in /work/pas now: " +
                           FailureWords(kSharingViolation) + "\n");
  EXPECT_EQ(o.report, "");
  EXPECT_FALSE(disk.disk.Exists("/work/pas/A.PAS"));
  disk.disk.held_by_another_run.clear();
  disk.disk.AddFile("/work/pas/.kestrel-survey-lock", "mine");
  o = Survey({"--out", "/work/pas", "app"});
  EXPECT_EQ(o.code, kExitTrouble);
  EXPECT_NE(o.console.find(FailureWords(kAccessDenied)), std::string::npos) << o.console;
  EXPECT_EQ(disk.disk.Contents("/work/pas/.kestrel-survey-lock"), "mine");
  disk.disk.AddFile("/work/pas/.kestrel-survey-lock", "");
  EXPECT_EQ(Survey({"--out", "/work/pas", "app"}).code, kExitClean);
  EXPECT_TRUE(disk.disk.Exists("/work/pas/A.PAS"));
}

// A status call on the translation's work file that fails is never taken
// for "no file": the row fails and the older translation is kept.
TEST_F(SurveyRunTest, AFailedLookAtTheWorkFileFailsTheRow) {
  Add("A.PRG", Dos({"* a"}));
  disk.disk.AddDirectory("/work/pas");
  disk.disk.AddFile("/work/pas/A.PAS", "{ older }");
  disk.stat_fails["/work/pas/A.PAS.kestrel-part"] = kDeviceReadFault;
  const Outcome o = Survey({"--out", "/work/pas", "app"});
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_NE(o.report.find("A.PRG: complete; 1 line: * 1; "), std::string::npos) << o.report;
  EXPECT_NE(o.report.find("; translation not written: " + FailureWords(kDeviceReadFault)),
            std::string::npos)
      << o.report;
  EXPECT_EQ(disk.disk.Contents("/work/pas/A.PAS"), "{ older }");
}

// Every refusal and failure before the survey starts names its number.
TEST_F(SurveyRunTest, EveryMessageNamesItsFailureNumber) {
  disk.stat_fails["/work/broken"] = kDeviceReadFault;
  disk.disk.AddFile("/work/s.json", kOldJson);
  disk.disk.AddDirectory("/work/site");
  disk.disk.AddFile("/work/site/index.html", "<html>someone's</html>");
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"broken"}, "cannot look at broken: " + FailureWords(kDeviceReadFault)},
      {{"nosuch"}, "nosuch not found: " + FailureWords(kPathNotFound)},
      {{"app/CUSTOMER.DBF"}, "app/CUSTOMER.DBF is not a folder: " + FailureWords(kPathNotFound)},
      {{"--json", "/work", "app"},
       "--json /work is a folder; name a file: " + FailureWords(kAccessDenied)},
      {{"--out", "app/o", "app"},
       "lies inside app, which the survey only reads; name a place"
       " outside it: " +
           FailureWords(kAccessDenied)},
      {{"--html", "/work/site", "app"},
       "that kestrel-survey did not write; name another"
       " folder: " +
           FailureWords(kAccessDenied)},
  };
  for (const auto& c : cases) {
    const Outcome o = Survey(c.args);
    EXPECT_EQ(o.code, kExitTrouble) << c.said;
    EXPECT_NE(o.console.find(c.said + "\n"), std::string::npos) << o.console;
  }
}

TEST_F(SurveyRunTest, NoByteOfANameReachesTheLogAsAControl) {
  Add("A\x1b[2J.PRG", Dos({"* escape in the name"}));
  // The literal is split because a hex escape takes in all hex digits that follow it, and 3 and 1
  // would join \x9b.
  Add("B\x9b"
      "31m.PRG",
      Dos({"* C1 introducer"}));
  const Outcome o = Survey({"app"});
  EXPECT_EQ(o.report.find('\x1b'), std::string::npos) << o.report;
  EXPECT_EQ(o.report.find("\xc2\x9b"), std::string::npos) << o.report;
  // ESC shows as the left arrow U+2190, the character that code page 437 draws for byte 1B.
  EXPECT_NE(o.report.find("A\xe2\x86\x90[2J.PRG"), std::string::npos) << o.report;
}

// Programs stopped by one table are one blocker however they spell it;
// a table kestrel cannot open for writing is named as read-only, a folder
// of a table's name, refused alike, is not.
TEST_F(SurveyRunTest, EachBlockerCountsTheProgramsItStops) {
  Add("RO.DBF", testing::DbaseIIITable({{"CUSTNO", 'N', 6}}));
  disk.disk.open_error["/work/app/RO.DBF"] = kAccessDenied;
  Add("A.PRG", Dos({"USE ro"}));
  Add("B.PRG", Dos({"* b", "USE RO"}));
  Add("C.PRG", Dos({"USE NOSUCH"}));
  Folder("DIR.DBF");
  disk.disk.open_error["/work/app/DIR.DBF"] = kAccessDenied;
  Add("D.PRG", Dos({"USE DIR"}));
  const Outcome o = Survey({"--json", "/work/s.json", "app"});
  EXPECT_NE(o.report.find("Blockers, by the programs each stops:\n"
                          "  read-only table (kestrel opens tables for writing) ro: 2 programs"
                          " (first A.PRG)\n"
                          "  missing table NOSUCH: 1 program (first C.PRG)\n"
                          "  File access denied (failure 5), table DIR: 1 program (first D.PRG)\n"),
            std::string::npos)
      << o.report;
  const std::vector<std::string> json = JsonLines("/work/s.json");
  ASSERT_EQ(json.size(), 5u);
  EXPECT_NE(
      json[4].find(R"j("blockers":[{"cause":"read-only table (kestrel opens tables for )j"
                   R"j(writing)","table":"ro","table_bytes":"ro","failure":5,"programs":2,)j"),
      std::string::npos)
      << json[4];
}

// Beside a free-form run, the tables are those of the run by the fixed
// columns, which stops at the first it cannot open: a name only the run
// knows is told from a missing table there too.
TEST_F(SurveyRunTest, AFreeFormRowTellsANameKnownOnlyAtRunTimeFromAMissingTable) {
  Add("MACRO.PRG", Dos({"USE (BASE+'X')"}));
  const Outcome o = Survey({"--free-form", "--json", "/work/s.json", "app"});
  const std::vector<std::string> json = JsonLines("/work/s.json");
  ASSERT_EQ(json.size(), 2u);
  EXPECT_NE(json[0].find(R"j("name":"(BASE+'X')","name_bytes":"(BASE+'X')","failure":2,)j"
                         R"j("missing":false,"at_run_time":true)j"),
            std::string::npos)
      << json[0];
  EXPECT_NE(json[1].find(R"("tables_missing":0,)"), std::string::npos) << json[1];
}

// The blockers open the report; the table below them is worst first by
// the lines left, a failure's lines past its stop among them.
TEST_F(SurveyRunTest, OnATerminalTheWorstComeFirstInATable) {
  Add("A.PRG", Dos({"* fine"}));
  Add("B.PRG", Dos({"USE NOSUCH", "* never", "* reached"}));
  Add("C.PRG", Dos({"x = 1", "y = 2"}));
  report.terminal = true;
  const Outcome o = Survey({"app"});
  EXPECT_EQ(o.report.rfind("Blockers, by the programs each stops:\n"
                           "  missing table NOSUCH: 1 program (first B.PRG)\n",
                           0),
            0u)
      << o.report;
  const std::size_t table = o.report.find("Program");
  const std::size_t b = o.report.find("B.PRG", table), c = o.report.find("C.PRG", table),
                    a = o.report.find("A.PRG", table);
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(b, c);
  EXPECT_LT(c, a);
  EXPECT_NE(o.report.find("error 2 line 1"), std::string::npos) << o.report;
}

// The table takes the terminal's width (80 where it cannot tell), and a
// name cut to fit keeps its end, where names of one folder differ.
TEST_F(SurveyRunTest, TheTableTakesTheTerminalsWidthAndACutNameKeepsItsEnd) {
  const std::string deep = "customers/accounts/receivable/yearly/";
  std::string folder;
  for (const char* part : {"customers", "accounts", "receivable", "yearly"}) {
    Folder(folder += (folder.empty() ? "" : "/") + std::string(part));
  }
  Add(deep + "HOT11.PRG", Dos({"USE NOSUCH"}));
  Add(deep + "HOT15.PRG", Dos({"USE NOSUCH"}));
  report.terminal = true;
  for (int columns : {0, 60, 132}) {
    report.columns = columns;
    const std::size_t width = columns == 0 ? 80 : static_cast<std::size_t>(columns);
    const std::string table = Survey({"app"}).report;
    std::vector<std::string> rows;
    for (std::size_t at = 0, nl; (nl = table.find('\n', at)) != std::string::npos; at = nl + 1) {
      std::string line = table.substr(at, nl - at), shown;
      // What the terminal shows: no escape sequence, a glyph per column.
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\x1b') {
          i = line.find('m', i);
          continue;
        }
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) shown += line[i];
      }
      // The table's heading and rows, not the blockers and calls above it.
      if (shown.find("error 2 line 1") != std::string::npos || shown.rfind("Program", 0) == 0)
        rows.push_back(shown);
    }
    ASSERT_EQ(rows.size(), 3u) << table;
    for (const std::string& row : rows) {
      EXPECT_EQ(row.size(), width - 1) << row;
    }
    // The name's column: what the width leaves after the other columns.
    const std::size_t room = width - 43;
    const std::string wide = deep + "HOT11.PRG";
    EXPECT_NE(table.find(wide.size() <= room
                             ? wide + " "
                             : "\xe2\x80\xa6" + wide.substr(wide.size() - (room - 1)) + " "),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("HOT15.PRG "), std::string::npos) << table;
  }
}

// A reader gone away (a closed pipe) stops only the rows on standard
// output: every file is written whole as without it, and the survey ends as
// it came to, quietly. Any other failed write of standard output, a device's
// fault of the same number included, ends it with 2 and a message naming
// the failure; a row that fails stops the survey, and the JSON file keeps
// its older records (on a terminal the report comes after the files).
TEST_F(SurveyRunTest, AClosedPipeStopsOnlyTheRowsAnyOtherFailedWriteIsTold) {
  for (int i = 0; i < 6; ++i) Add("P" + std::to_string(i) + ".PRG", Dos({"@ 01,01 SAY \"x\""}));
  Add("B.PRG", Dos({"USE NOSUCH"}));
  const auto files = [&](const std::string& json, const std::string& pages) {
    return std::vector<std::optional<std::string>>{disk.disk.Contents(json),
                                                   disk.disk.Contents(pages + "/index.html"),
                                                   disk.disk.Contents(pages + "/P5.PRG.html")};
  };
  const Outcome whole = Survey({"--json", "/work/whole.json", "--html", "/work/whole", "app"});
  ASSERT_EQ(whole.code, kExitProblems);
  const struct {
    const char* why;
    uint16_t failure;
    bool closed_pipe, terminal;
    int code;
  } cases[] = {
      {"a closed pipe", 160, true, false, kExitProblems},
      {"a device's write fault", 160, false, false, kExitTrouble},
      {"a terminal gone", 160, false, true, kExitTrouble},
      {"a full disk", 101, false, false, kExitTrouble},
  };
  for (const auto& c : cases) {
    disk.disk.AddFile("/work/s.json", kOldJson);
    report = FakeConsole();
    report.fail_with = c.failure;
    report.closed_pipe = c.closed_pipe;
    report.terminal = c.terminal;
    const Outcome o =
        Survey({"--jobs", "1", "--json", "/work/s.json", "--html", "/work/pages", "app"});
    EXPECT_EQ(o.code, c.code) << c.why;
    EXPECT_EQ(o.console, c.closed_pipe ? ""
                                       : "kestrel-survey: cannot write standard output: " +
                                             FailureWords(c.failure) + "\n")
        << c.why;
    if (c.closed_pipe || c.terminal) {
      EXPECT_EQ(files("/work/s.json", "/work/pages"), files("/work/whole.json", "/work/whole"))
          << c.why;
    } else {
      EXPECT_EQ(disk.disk.Contents("/work/s.json"), kOldJson) << c.why;
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--version"}}) {
      EXPECT_EQ(Survey(args).code, c.closed_pipe ? kExitClean : kExitTrouble) << c.why;
    }
  }
}

}  // namespace
}  // namespace kestrel::survey
