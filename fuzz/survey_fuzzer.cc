// Whole surveys in-process on a folder of a few fuzzed programs and tables
// on the thread-safe fake disk, with fuzzed options: once on one thread,
// once on two to four, and once more with a Ctrl-C at a fuzzed look.
//
// Layout: flags (bit 0: --free-form, bit 1: --html, bit 2: --json, bit 3:
// --out, bit 4: the JSON, the pages and the translations already stand
// from an earlier survey), the jobs of the second survey (2 to 4), the look
// a Ctrl-C arrives at, the number of files (1 to 4); then each file: a kind
// byte (bit 0: a table, bit 1: in a subfolder), a name byte, its length (two
// bytes) and its bytes.
//
// Invariants: the survey ends with 0, 1 or 2, or 255 when Ctrl-C came; one
// job and several give the same exit code, report and files; the folder
// keeps every byte; no part file is left; a survey stopped by Ctrl-C leaves
// every file it would write as it stood before.
#include <map>
#include <string>
#include <vector>

#include "byte_source.h"
#include "fuzz_check.h"
#include "kestrel_survey/survey_run.h"
#include "support/fake_platform.h"
#include "survey/survey_disk.h"

namespace kestrel::fuzz {
namespace {

constexpr const char* kFolder = "/work/app";

struct Input {
  std::vector<std::string> options;
  unsigned jobs = 2;
  int ctrl_c_at_look = 0;
  bool earlier_survey = false;
  std::map<std::string, std::string> files;  // by absolute path
};

Input Decode(ByteSource& in) {
  Input s;
  const uint8_t flags = in.Byte();
  s.jobs = 2 + in.Byte() % 3;
  s.ctrl_c_at_look = 1 + in.Byte();
  const int count = 1 + in.Byte() % 4;
  if (flags & 1) s.options.push_back("--free-form");
  if (flags & 2) s.options.insert(s.options.end(), {"--html", "/work/pages"});
  if (flags & 4) s.options.insert(s.options.end(), {"--json", "/work/s.json"});
  if (flags & 8) s.options.insert(s.options.end(), {"--out", "/work/out"});
  s.earlier_survey = (flags & 16) != 0;
  static const char* const kStems[] = {"MENU", "CUSTENT", "menu", "REPORT", "A", "CUSTOMER"};
  for (int i = 0; i < count; ++i) {
    const uint8_t kind = in.Byte();
    const uint8_t name = in.Byte();
    const std::size_t size = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
    std::string path = std::string(kFolder) + ((kind & 2) != 0 ? "/SUB/" : "/");
    path += kStems[name % std::size(kStems)];
    path += (kind & 1) != 0 ? ".DBF" : (name & 0x80) != 0 ? ".prg" : ".PRG";
    s.files[path] = in.Bytes(size);
  }
  return s;
}

struct Outcome {
  int code = 0;
  std::string report;
  std::map<std::string, std::string> tree;  // every file on the disk but the folder's
  std::map<std::string, std::string> folder;
};

void Walk(testing::FakeFileSystem& disk, const std::string& dir,
          std::map<std::string, std::string>* files) {
  std::vector<std::string> names;
  if (disk.ListDirectory(dir, &names) != 0) return;
  for (const std::string& n : names) {
    const std::string p = dir == "/" ? "/" + n : dir + "/" + n;
    FileInfo info;
    if (disk.Stat(p, &info) == 0 && info.is_directory) {
      (*files)[p + "/"] = "";
      Walk(disk, p, files);
    } else {
      (*files)[p] = disk.Contents(p).value_or("");
    }
  }
}

void AddEarlierSurvey(testing::FakeFileSystem& disk) {
  disk.AddFile(
      "/work/s.json",
      "{\"generator\":\"kestrel-survey\",\"version\":\"01.00\"}\n{\"path\":\"OLD.PRG\"}\n");
  disk.AddDirectory("/work/out");
  disk.AddFile("/work/out/OLD.PAS", "{ an earlier translation }\r\n");
}

Outcome Survey(const Input& s, unsigned jobs, int ctrl_c_at_look) {
  testing::SurveyDisk disk;
  disk.disk.AddDirectory(kFolder);
  disk.disk.AddDirectory(std::string(kFolder) + "/SUB");
  for (const auto& [path, bytes] : s.files) disk.disk.AddFile(path, bytes);
  if (s.earlier_survey) AddEarlierSurvey(disk.disk);
  testing::FakeEnvironment env;
  testing::FakeConsole console, report;
  testing::CapturingSink std_out;
  testing::SurveyInterrupts interrupts;
  if (ctrl_c_at_look != 0) interrupts.arrive_at_look = ctrl_c_at_look;
  testing::FakeClock clock;
  testing::FakeMemory memory;
  Platform platform{disk, env, console, std_out, interrupts, clock, memory};
  std::vector<std::string> args = s.options;
  args.insert(args.end(), {"--jobs", std::to_string(jobs), "app"});
  Outcome o;
  o.code = survey::RunSurvey(args, platform, report);
  o.report = report.bytes;
  KESTREL_FUZZ_REQUIRE(disk.disk.open_handles() == 0, "no handle stays open");
  Walk(disk.disk, "/", &o.tree);
  for (auto it = o.tree.begin(); it != o.tree.end();) {
    KESTREL_FUZZ_REQUIRE(it->first.find("-part") == std::string::npos, "no part file is left");
    if (it->first.rfind(std::string(kFolder) + "/", 0) == 0) {
      o.folder.insert(*it);
      it = o.tree.erase(it);
    } else {
      ++it;
    }
  }
  return o;
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  fuzz::ByteSource in(data, size);
  const fuzz::Input s = fuzz::Decode(in);
  const fuzz::Outcome one = fuzz::Survey(s, 1, 0);
  const fuzz::Outcome many = fuzz::Survey(s, s.jobs, 0);
  for (const fuzz::Outcome* o : {&one, &many}) {
    KESTREL_FUZZ_REQUIRE(o->code == 0 || o->code == 1 || o->code == 2,
                         "the survey ends with 0, 1 or 2");
    for (const auto& [path, bytes] : s.files) {
      auto it = o->folder.find(path);
      KESTREL_FUZZ_REQUIRE(it != o->folder.end() && it->second == bytes,
                           "the folder keeps its bytes");
    }
  }
  KESTREL_FUZZ_REQUIRE(one.code == many.code, "one job and several end alike");
  KESTREL_FUZZ_REQUIRE(one.report == many.report, "one job and several report alike");
  KESTREL_FUZZ_REQUIRE(one.tree == many.tree, "one job and several write the same files");
  KESTREL_FUZZ_REQUIRE(one.folder == many.folder, "one job and several leave the folder alike");

  const fuzz::Outcome stopped = fuzz::Survey(s, s.jobs, s.ctrl_c_at_look);
  KESTREL_FUZZ_REQUIRE(stopped.folder == one.folder, "a stopped survey leaves the folder alike");
  if (stopped.code == 255) {
    const fuzz::Outcome before =
        fuzz::Survey(fuzz::Input{{"--version"}, 1, 0, s.earlier_survey, s.files}, 1, 0);
    for (const char* whole : {"/work/s.json", "/work/pages/index.html"}) {
      auto was = before.tree.find(whole);
      auto now = stopped.tree.find(whole);
      KESTREL_FUZZ_REQUIRE((was == before.tree.end()) == (now == stopped.tree.end()) &&
                               (now == stopped.tree.end() || now->second == was->second),
                           "a survey stopped by Ctrl-C leaves its JSON and index as they were");
    }
  } else {
    KESTREL_FUZZ_REQUIRE(stopped.code == one.code && stopped.tree == one.tree,
                         "a survey Ctrl-C never reached ends as the others");
  }
  return 0;
}
