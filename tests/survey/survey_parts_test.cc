// The survey's parts on their own: what became of each line, the order of
// the pool's results, the folder a program is run in, the page's rows, the
// worst rows the terminal shows and its progress bar, the places' paths and
// a name found in its folder's listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <random>
#include <thread>

#include "kestrel_survey/console_report.h"
#include "kestrel_survey/index_page.h"
#include "platform/table/dbf_header.h"
#include "platform/table/xbase_kind.h"
#include "support/fake_file_system.h"
#include "support/logging_tables.h"
#include "support/table_builder.h"
#include "survey/folder_listing.h"
#include "survey/line_tally.h"
#include "survey/ordered_pool.h"
#include "survey/program_folder_files.h"
#include "survey/survey_places.h"
#include "translate/convert_line.h"

namespace kestrel::survey {
namespace {

// Each rule's own line, through the translator as a run calls it: the kind
// it counts as.
TEST(LineTally, EachLineCountsUnderTheStepThatGaveItsForm) {
  const struct {
    std::string_view line;
    std::string_view kind;
  } cases[] = {
      {"* a comment", "*"},
      {"* \"quoted\" comment", "*"},
      {"*      SAY shaped like one", "SAY"},  // the "{" puts SAY in columns 9-11
      {"SELECT 2", "SELECT"},
      {"USE CUSTOMER INDEX CUSTNO", "USE"},
      {"CLEAR", "CLEAR"},
      {"CLEAR GETS", "CLEAR"},
      {"READ", "READ"},
      {"x = \"text\"", "quotes"},
      {"@ 01,00,10,79 BOX \"\xc9\xcd\xbb\xba\xbc\xcd\xc8\xba\"", "BOX"},
      {"@ 01,00,10,79 BOX \"no frame\"", "quotes"},
      {"@ 02,10 SAY \"Name\"", "SAY"},
      {"@ 04,10 GET CUSTNAME", "GET"},
      {"DO WHILE .T.", "unchanged"},
      {"", "unchanged"},
      {"  @ 02,10 SAY \"indented\"", "quotes"},
  };
  for (const auto& c : cases) {
    testing::LoggingTables tables;
    LineTranslator translator(tables, DecimalSeparator::kPoint);
    const Line in(c.line);
    char room[kLineRoom];
    FinalStep step;
    const std::string_view out(room, translator.ConvertInto(in.text(), room, step));
    LineTally tally;
    tally.Count(c.line, out, step.step());
    std::size_t kind = 0;
    while (tally.counts()[kind] == 0) ++kind;
    EXPECT_EQ(LineKindName(kind), c.kind) << c.line << " -> " << out;
  }
}

// Jobs take uneven times, so they finish out of order and the pool has to put the results back in
// order. The test also measures how far the work runs ahead of the results taken.
TEST(OrderedPool, ResultsComeInTheOrderHandedOutWithFewHeld) {
  constexpr int kJobs = 300;
  constexpr std::size_t kThreads = 6, kWindow = 12;
  // A plain int, unlike the counters below: the test relies on the pool never asking for two jobs
  // at once.
  int next = 0;
  std::atomic<int> begun{0};
  std::atomic<int> taken{0};
  std::atomic<int> most_ahead{0};
  OrderedPool<int, int> pool(
      [&](int* job) {
        if (next == kJobs) return false;
        *job = next++;
        return true;
      },
      [&](const int& job) {
        // Jobs begun whose results have not been taken yet, this one included.
        const int ahead = ++begun - taken;
        // Raises the maximum without a lock. A failed exchange loads the current value into seen,
        // so the loop ends once this value is stored or a larger one is there.
        for (int seen = most_ahead;
             ahead > seen && !most_ahead.compare_exchange_weak(seen, ahead);) {
        }
        // Seeded with the job's number, so each job sleeps the same time in every run, from 0 to
        // 1999 microseconds.
        std::mt19937 random(static_cast<unsigned>(job));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        return job * 2;
      });
  std::vector<int> got;
  pool.Run(kThreads, kWindow, [&](int&& r) {
    got.push_back(r);
    ++taken;
    return true;
  });
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kJobs));
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], 2 * i);
  // One more than the window, because taken rises only inside the callback, when the result may
  // already have left the window.
  EXPECT_LE(most_ahead, static_cast<int>(kWindow) + 1);
}

TEST(OrderedPool, AStopEndsTheWorkBegunAndBeginsNoMore) {
  int next = 0;
  OrderedPool<int, int> pool(
      [&](int* job) {
        *job = next++;
        return true;  // endless
      },
      [](const int& job) { return job; });
  int taken = 0;
  // The tenth result is still delivered; the false returned for it is what stops the run.
  pool.Run(4, 8, [&](int&&) { return ++taken < 10; });
  EXPECT_EQ(taken, 10);
  // The source never ends, so this bounds what was handed out: 10 taken, at most 8 in the window
  // and one for each of the 4 threads, 22 in all.
  EXPECT_LE(next, 10 + 8 + 4);
}

// A failure of the walk, the work or the taker (memory running out) ends the work
// begun and comes back to the caller once every thread has ended, on any
// number of threads; the results before it were taken in order.
TEST(OrderedPool, AFailureOfTheWalkTheWorkOrTheTakerComesBackToTheCaller) {
  for (const char* where : {"next", "work", "taker"}) {
    const bool in_next = where[0] == 'n', in_work = where[0] == 'w', in_taker = where[0] == 't';
    for (const std::size_t threads : {std::size_t{1}, std::size_t{6}}) {
      int next = 0;
      OrderedPool<int, int> pool(
          [&](int* job) {
            *job = next++;
            if (in_next && *job == 40) throw std::bad_alloc();
            return *job < 100;
          },
          [&](const int& job) {
            if (in_work && job == 40) throw std::bad_alloc();
            return job;
          });
      std::vector<int> taken;
      EXPECT_THROW(pool.Run(threads, 2 * threads,
                            [&](int&& r) {
                              if (in_taker && r == 40) throw std::bad_alloc();
                              taken.push_back(r);
                              return true;
                            }),
                   std::bad_alloc)
          << threads;
      ASSERT_EQ(taken.size(), 40u) << threads;
      for (int i = 0; i < 40; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], i);
    }
  }
}

TEST(ProgramFolderFiles, NamesAreTheProgramFoldersAndOnlyTheOutputIsWritten) {
  testing::FakeFileSystem disk;
  disk.AddDirectory("/work/app");
  disk.AddDirectory("/work/app/sub");
  disk.AddFile("/work/app/sub/CUST.DBF", "table");
  // Stands in the fake disk's current directory, so a look-up that started there instead of in the
  // program's folder would find this one.
  disk.AddFile("/work/CUST.DBF", "the wrong one");
  disk.AddDirectory("/out");
  ProgramFolderFiles files(disk, "/work/app/sub", "A.PAS", "/out/A.PAS");
  std::string path;
  ASSERT_EQ(files.ResolveName("cust.dbf", &path), 0);
  EXPECT_EQ(path, "/work/app/sub/CUST.DBF");
  // "..", taken from /work/app/sub, leads to /work/app, while a leading backslash starts at the
  // root.
  EXPECT_EQ(files.FullName("..\\X.DBF"), "/work/app/X.DBF");
  EXPECT_EQ(files.FullName("\\ROOT.DBF"), "/ROOT.DBF");
  // The output's name is the exception: it leads to its place outside the program's folder.
  ASSERT_EQ(files.ResolveName("A.PAS", &path), 0);
  EXPECT_EQ(path, "/out/A.PAS");

  FileHandle h = -1;
  OpenedOutput opened;
  EXPECT_EQ(files.OpenOutput("/work/app/sub/OTHER.PAS", {}, &opened), 5);
  // Opening a table for writing succeeds; it is the write itself that is refused.
  ASSERT_EQ(files.OpenReadWrite("/work/app/sub/CUST.DBF", &h), 0);
  // Starts at 9 so that the 0 expected below shows that Write set it.
  std::size_t written = 9;
  EXPECT_EQ(files.Write(h, "x", 1, &written), 5);
  EXPECT_EQ(written, 0u);
  ASSERT_EQ(files.Close(h), 0);
  EXPECT_EQ(disk.Contents("/work/app/sub/CUST.DBF"), "table");
  ASSERT_EQ(files.OpenOutput("/out/A.PAS", {}, &opened), 0);
  h = opened.handle;
  ASSERT_EQ(files.Write(h, "pas", 3, &written), 0);
  ASSERT_EQ(files.Close(h), 0);
  EXPECT_EQ(disk.Contents("/out/A.PAS"), "pas");
}

TEST(ProgramFolderFiles, WithoutAPlaceTheOutputKeepsNothing) {
  testing::FakeFileSystem disk;
  disk.AddDirectory("/work/app");
  ProgramFolderFiles files(disk, "/work/app", "A.PAS", "");
  std::string path;
  ASSERT_EQ(files.ResolveName("A.PAS", &path), 0);
  OpenedOutput opened;
  ASSERT_EQ(files.OpenOutput(path, {}, &opened), 0);
  const FileHandle h = opened.handle;
  std::size_t written = 0;
  ASSERT_EQ(files.Write(h, "pas", 3, &written), 0);
  // The write reports every byte as written although none is kept, so the program runs on as with
  // a real output.
  EXPECT_EQ(written, 3u);
  FileInfo info;
  ASSERT_EQ(files.StatHandle(h, &info), 0);
  EXPECT_TRUE(info.is_regular);
  ASSERT_EQ(files.Close(h), 0);
  std::vector<std::string> names;
  // Listed on the disk itself, not through files, to show that the output left no entry in the
  // folder.
  ASSERT_EQ(disk.ListDirectory("/work/app", &names), 0);
  EXPECT_TRUE(names.empty());
}

// What kestrel refuses in the program's folder the survey refuses too,
// wherever it puts the translation: the output's place holding a table or
// the program itself (the e2e comparison), and a USE that leads to the
// output.
TEST(ProgramFolderFiles, TheOutputIsRefusedAsKestrelRefusesIt) {
  const std::string table = testing::DbaseIIITable({{"CUSTNO", 'N', 5}});
  const std::string old = "an old translation\r\n";
  for (const std::string out_path : {"/out/A.PAS", ""}) {
    for (const std::string* in_place : {&table, &old}) {
      SCOPED_TRACE((out_path.empty() ? "no place, " : out_path + ", ") +
                   (in_place == &table ? "a table" : "an old translation") + " in A.PAS");
      testing::FakeFileSystem disk;
      disk.AddDirectory("/work/app");
      disk.AddDirectory("/out");
      disk.AddFile("/work/app/A.PRG", "* a\r\n");
      disk.AddFile("/work/app/A.PAS", *in_place);
      ProgramFolderFiles files(disk, "/work/app", "A.PAS", out_path);
      FileHandle in = -1;
      ASSERT_EQ(files.OpenRead("/work/app/A.PRG", &in), 0);
      std::string path;
      ASSERT_EQ(files.ResolveName("A.PAS", &path), 0);
      OpenedOutput opened;
      const uint16_t err = files.OpenOutput(path, {{in}, KeepsAsTable, kHeaderReadSize}, &opened);
      if (in_place == &table) {
        EXPECT_EQ(err, 5);
        EXPECT_EQ(opened.step, OutputStep::kCompare);
        EXPECT_FALSE(disk.Exists("/out/A.PAS"));
      } else {
        ASSERT_EQ(err, 0);
        FileHandle table_handle = -1;
        EXPECT_EQ(files.OpenReadWrite("/work/app/A.PAS", &table_handle), 5);
        ASSERT_EQ(files.Close(opened.handle), 0);
      }
      ASSERT_EQ(files.Close(in), 0);
      EXPECT_EQ(disk.Contents("/work/app/A.PAS"), *in_place);
    }
  }
}

TEST(ProgramFolderFiles, TheLineEndsAreWatchedAsTheReaderDecides) {
  // The first block read decides, as the line reader's own rule does: lone
  // LFs must outnumber CRs, up to the first Ctrl-Z.
  const struct {
    std::string bytes;
    bool lf;
  } cases[] = {
      {"A\r\nB\r\n", false},
      {"A\nB\n", true},
      {"* A\nB\r\n@ 05,10 SAY \"x\ny\"\r\n", false},  // one stray LF in a CR LF file
      {"A\nB\rC\nD\n", true},                         // one stray CR in an LF file
      {"A\x1a\n\n\n", false},
      {"", false},
      {"\n", true},
  };
  // In the third case two lone LFs meet two CRs, and a tie does not make the file LF-ended. In the
  // fourth, three lone LFs outnumber one CR. The LFs after Ctrl-Z are not counted, which leaves
  // none.
  for (const auto& c : cases) {
    testing::FakeFileSystem disk;
    disk.AddFile("/work/P.PRG", c.bytes);
    ProgramFolderFiles files(disk, "/work", "P.PAS", "");
    FileHandle h = -1;
    ASSERT_EQ(files.OpenRead("/work/P.PRG", &h), 0);
    char buf[64];
    // Starts at 1 only to enter the loop, which ends at the read that brings nothing. Each case
    // fits in the 64 bytes, so the first read takes it whole.
    for (std::size_t got = 1; got != 0;) ASSERT_EQ(files.Read(h, buf, sizeof buf, &got), 0);
    EXPECT_EQ(files.line_ends().lf_ended(), c.lf) << c.bytes;
  }
  // Only the first block counts: what later reads bring changes nothing.
  testing::FakeFileSystem disk;
  disk.AddFile("/work/P.PRG", "AB\r\n\n\n\n\n");
  ProgramFolderFiles files(disk, "/work", "P.PAS", "");
  FileHandle h = -1;
  ASSERT_EQ(files.OpenRead("/work/P.PRG", &h), 0);
  // Four bytes make the first block "AB" with CR LF, which has no lone LF. Counted over the whole
  // file, four lone LFs would outnumber the one CR and turn the answer round.
  char buf[4];
  for (std::size_t got = 1; got != 0;) ASSERT_EQ(files.Read(h, buf, sizeof buf, &got), 0);
  EXPECT_FALSE(files.line_ends().lf_ended());
}

TEST(IndexPage, ARowEscapesItsTextAndLinksTheVeryBytesOfThePage) {
  Row row;
  row.path = "a&b/<script>\x01.PRG";
  row.page = "a&b/<script>\x01.PRG.html";
  row.lines[0] = 3;
  const std::string tr = IndexRow(row);
  // The same path is escaped in two ways: percent codes in the link, with the slash kept, and
  // entities in the text, where byte 1 is shown as a smiling face.
  EXPECT_NE(tr.find("href=\"a%26b/%3Cscript%3E%01.PRG.html\""), std::string::npos) << tr;
  EXPECT_NE(tr.find(">a&amp;b/&lt;script&gt;\xe2\x98\xba.PRG</a>"), std::string::npos) << tr;
  EXPECT_EQ(tr.find("<script>"), std::string::npos);
}

TEST(IndexPage, AFormatFilesRowNamesItsProgram) {
  Row row;
  row.path = "ENTRY.FMT";
  row.format_of = "MAIN.PRG";
  EXPECT_NE(IndexRow(row).find(">format file of MAIN.PRG</td>"), std::string::npos)
      << IndexRow(row);
}

// From the worst: by the lines left (passed unchanged, or past a run's
// stop), a failure's lines not reached counting as much as a clean
// program's unchanged ones; rows of as many lines left: failed runs, things
// that could not be surveyed, flagged programs, clean ones; rows alike by
// path. The terminal's table keeps the worst of them whatever the order
// the rows come in.
TEST(WorstRows, TheWorstAreKeptWorstFirst) {
  const auto program = [](std::string path, int64_t unchanged) {
    Row row;
    row.path = std::move(path);
    row.lines[0] = unchanged;
    row.screens = screens::ScreenCount{};
    return row;
  };
  std::vector<Row> worst_first;
  worst_first.push_back(program("MANY.PRG", 1'000'000));
  worst_first.push_back(program("A/REPORT.PRG", 0));
  worst_first.back().end = {EndKind::kReport, 2, Site::kNone};
  worst_first.back().unreached = 50;
  worst_first.push_back(program("LF.PRG", 9));
  worst_first.back().lf_ended = true;
  worst_first.push_back(program("FEW.PRG", 1));
  ASSERT_TRUE(RowIsClean(worst_first.back()));
  worst_first.push_back(program("B/RUNTIME.PRG", 0));
  worst_first.back().end = {EndKind::kRuntimeError, 5, Site::kNone};
  worst_first.push_back(program("FIFO.PRG", 0));
  worst_first.back().kind = FoundKind::kNotRegular;
  worst_first.push_back(program("TAKEN.PRG", 0));
  worst_first.back().output_taken_by = "TAKEN.PRG";
  for (bool reversed : {false, true}) {
    std::vector<Row> offered;
    for (int i = 0; i < 30; ++i) offered.push_back(program("Z/CLEAN" + std::to_string(i), 0));
    offered.insert(offered.begin() + 15, worst_first.begin(), worst_first.end());
    if (reversed) std::reverse(offered.begin(), offered.end());
    WorstRows worst;
    for (const Row& row : offered) worst.Offer(row);
    const std::vector<Row> kept = worst.Sorted();
    ASSERT_EQ(kept.size(), kWorstShown);
    for (std::size_t i = 0; i < worst_first.size(); ++i) {
      EXPECT_EQ(kept[i].path, worst_first[i].path)
          << "place " << i << (reversed ? ", reversed" : "");
    }
    EXPECT_EQ(kept[worst_first.size()].path, "Z/CLEAN0");
  }
}

// The bar is full once the count reaches the total, and stays full past it
// (programs added to the folder after it was counted); the count is shown
// as it is, and a long path keeps its end. Without UTF-8 a glyph shows as
// its ASCII stand-in, never as the "?" of a field not found.
TEST(ProgressBar, TheBarFillsToTheTotalAndNoFurther) {
  const std::string full(30, '#'), empty(30, ' ');
  const struct {
    int64_t done, total;
    std::string path;
    std::size_t width;
    std::string bar;
    bool utf8 = true;
  } cases[] = {
      {0, 40, "A.PRG", 79, "[" + empty + "] 0/40 A.PRG"},
      {1, 40, "A.PRG", 79, "[" + empty + "] 1/40 A.PRG"},
      {20, 40, "A.PRG", 79, "[" + std::string(15, '#') + std::string(15, ' ') + "] 20/40 A.PRG"},
      {39, 40, "A.PRG", 79, "[" + std::string(29, '#') + " ] 39/40 A.PRG"},
      {40, 40, "A.PRG", 79, "[" + full + "] 40/40 A.PRG"},
      {41, 40, "A.PRG", 79, "[" + full + "] 41/40 A.PRG"},
      {1000, 40, "A.PRG", 79, "[" + full + "] 1000/40 A.PRG"},
      {1, 0, "A.PRG", 79, "[" + empty + "] 1/0 A.PRG"},
      {40, 40, "SUB/FOLDER/LONGNAME.PRG", 45, "[" + full + "] 40/40 E.PRG"},
      {1, 40, "CAF\x82.PRG", 79, "[" + empty + "] 1/40 CAF\xc3\xa9.PRG"},
      {1, 40, "CAF\x82.PRG", 79, "[" + empty + "] 1/40 CAFe.PRG", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressBar(c.done, c.total, c.path, c.utf8, c.width), c.bar)
        << c.done << "/" << c.total;
  }
}

// A name is found in the walk's listing as the file layer finds it on a
// case-sensitive host: as spelled, else whatever its case (the first in
// byte order), a name's closing periods ignored; a name of another folder
// is not the listing's to answer.
TEST(FolderListing, ANameIsFoundAsTheFileLayerFindsIt) {
  const FolderListing listing({"cust.dbf", "Cust.DBF", "CUST.dbf", "ORDERS.DBF", "a.prg"});
  const struct {
    const char* name;
    std::optional<std::string> found;
  } cases[] = {
      {"cust.dbf", "cust.dbf"},
      {"CUST.DBF", "CUST.dbf"},
      {"ORDERS.DBF", "ORDERS.DBF"},
      {"orders.dbf.", "ORDERS.DBF"},
      {"ORDERS.DBF..", "ORDERS.DBF"},
      {"NONE.DBF", std::nullopt},
      {"A.PRG", "a.prg"},
      {".", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(listing.OnDisk(c.name), c.found) << c.name;
  for (const char* other : {"SUB\\A.PRG", "..\\A.PRG", "C:A.PRG", "/A.PRG", ".."}) {
    EXPECT_FALSE(IsNameInFolder(other)) << other;
  }
  EXPECT_TRUE(IsNameInFolder("A.PRG"));
}

TEST(SurveyPlaces, ParentsEndAtTheTop) {
  EXPECT_EQ(ParentPath("/a/b"), "/a");
  EXPECT_EQ(ParentPath("/a/b/"), "/a");
  EXPECT_EQ(ParentPath("/a"), "/");
  // The top has no parent, and the empty answer lets a climb from folder to folder end.
  EXPECT_EQ(ParentPath("/"), "");
  EXPECT_EQ(ParentPath("C:\\a\\b"), "C:\\a");
  // The backslash stays, since "C:" alone means the current folder of that drive and not its root.
  EXPECT_EQ(ParentPath("C:\\a"), "C:\\");
  EXPECT_EQ(ParentPath("C:\\"), "");
}

}  // namespace
}  // namespace kestrel::survey
