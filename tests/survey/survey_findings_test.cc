// What the survey reads across a program's statements and across its
// programs: the statements left as written, the calls and the format files
// named, the call graph, and the bytes of a name in the JSON.
#include <gtest/gtest.h>

#include "kestrel_survey/json_record.h"
#include "survey/call_graph.h"
#include "survey/statement_facts.h"

namespace kestrel::survey {
namespace {

StatementFacts Watch(const std::vector<std::pair<std::string, bool>>& lines, int64_t reached) {
  StatementWatch watch;
  int64_t n = 0;
  for (const auto& [text, translated] : lines) {
    ++n;
    const LineFate fate = !translated               ? LineFate::kAsWritten
                          : text.rfind('*', 0) == 0 ? LineFate::kCommented
                                                    : LineFate::kRewritten;
    watch.Line(n, text, fate, n <= reached);
  }
  watch.Finish();
  return watch.facts();
}

// A statement of the toolkit's table is left when none of its lines was
// rewritten, a continued one whole; other statements and comments are not
// left; @ statements past the stop are counted apart.
TEST(StatementWatch, StatementsWithACallLeftAsWrittenAreCountedApartFromOthers) {
  const StatementFacts f = Watch(
      {
          {"* comment", true},
          {"  @ 5,10 say \"free form\"", false},  // left
          {"@ 02,10 SAY \"fixed\"", true},        // translated
          {"@ 03,10 SAY ;", false},               // continued, its second line rewritten
          {"  \"two lines\"", true},
          {"SET TALK OFF", false},  // other
          {"RETURN", false},        // other
          {"CLEAR", false},         // past the stop: left, not reached
          {"@ 1,1 SAY \"late\"", false},
      },
      7);
  EXPECT_EQ(f.counts.with_call, 5);
  EXPECT_EQ(f.counts.left, 3);
  EXPECT_EQ(f.counts.other, 2);
  EXPECT_EQ(f.screens_not_reached, 1);
}

TEST(StatementWatch, CallsFormatsProceduresAndPathLinesAreReadAsDbaseWritesThem) {
  const StatementFacts f = Watch(
      {
          {"do menu", false},
          {"DO sub\\REPORT WITH 1", false},
          {"DO LEDGER.PRG", false},
          {"DO WHILE .T.", false},
          {"DO CASE", false},
          {"DO MENU", false},  // once
          {"SET FORM TO entry", false},
          {"set path to ESTRUC", false},
          {"SET DEFA TO C:", false},
          {"SET TALK OFF", false},
          {"PROCEDURE Totals", false},
          {"DO ..\\lib\\UP", false},
          {"DO \\APP\\ROOTED", false},
          {"DO &prog", false},
          {"DO (prog)", false},
          {"DO MENU-2", false},
          {"SET FORMAT TO ..\\screens\\entry.fmt", false},
      },
      17);
  EXPECT_EQ(f.calls,
            (std::vector<std::string>{"MENU", "REPORT", "LEDGER", "UP", "ROOTED", "MENU-2"}));
  EXPECT_EQ(f.formats, (std::vector<std::string>{"ENTRY", "..\\SCREENS\\ENTRY"}));
  EXPECT_EQ(f.procedures, (std::vector<std::string>{"TOTALS"}));
  ASSERT_EQ(f.path_lines.size(), 2u);
  EXPECT_EQ(f.path_lines[0].line, 8);
  EXPECT_EQ(f.path_lines[1].text, "SET DEFA TO C:");
}

Row Program(std::string path, std::vector<std::string> calls,
            std::vector<std::string> procedures = {}, std::vector<std::string> formats = {}) {
  Row row;
  row.path = std::move(path);
  row.facts.calls = std::move(calls);
  row.facts.procedures = std::move(procedures);
  row.facts.formats = std::move(formats);
  return row;
}

// A program that only calls itself is still an entry point; a procedure
// called is no program missing from the folder; a format file is no
// program of the graph, but is tied to the program that names it.
TEST(CallGraph, EntryPointsUncalledProgramsAndCallsOutOfTheFolder) {
  CallGraph graph;
  graph.Add(Program("MAIN.PRG", {"MAIN", "MENU"}, {}, {"ENTRY"}));
  graph.Add(Program("sub/menu.prg", {"TOTALS", "GONE"}, {"TOTALS"}));
  graph.Add(Program("OLD.PRG", {}));
  graph.Add(Program("ENTRY.FMT", {}));
  graph.Add(Program("ALONE.FMT", {}));
  const CallRelations r = graph.Relations();
  EXPECT_EQ(r.entry_points, (std::vector<std::string>{"MAIN.PRG"}));
  EXPECT_EQ(r.never_called, (std::vector<std::string>{"OLD.PRG"}));
  ASSERT_EQ(r.outside.size(), 1u);
  EXPECT_EQ(r.outside[0].name, "GONE");
  EXPECT_EQ(r.outside[0].first, "sub/menu.prg");
  ASSERT_EQ(r.formats.size(), 2u);
  EXPECT_EQ(r.formats[0].program, "MAIN.PRG");
  EXPECT_EQ(r.formats[1].program, "");
}

// A menu that calls back the program that called it: nothing outside their
// cycle calls either, so each may be where a run starts; a cycle that an
// entry point calls into is called.
TEST(CallGraph, ProgramsCalledOnlyFromTheirOwnCycleAreEntryPoints) {
  CallGraph graph;
  graph.Add(Program("APP.PRG", {"MENU"}));
  graph.Add(Program("ISLE1.PRG", {"ISLE2"}));
  graph.Add(Program("ISLE2.PRG", {"ISLE1"}));
  graph.Add(Program("LOOPA.PRG", {"LOOPB"}));
  graph.Add(Program("LOOPB.PRG", {"LOOPA"}));
  graph.Add(Program("MENU.PRG", {"APP", "LOOPA"}));
  const CallRelations r = graph.Relations();
  EXPECT_EQ(r.entry_points,
            (std::vector<std::string>{"APP.PRG", "ISLE1.PRG", "ISLE2.PRG", "MENU.PRG"}));
  EXPECT_TRUE(r.never_called.empty());
}

// DO of a procedure runs the program file that holds it.
TEST(CallGraph, AProcedureCalledMakesItsProgramCalled) {
  CallGraph graph;
  graph.Add(Program("LIB.PRG", {}, {"TOTALS"}));
  graph.Add(Program("MAIN.PRG", {"TOTALS"}));
  const CallRelations r = graph.Relations();
  EXPECT_EQ(r.entry_points, (std::vector<std::string>{"MAIN.PRG"}));
  EXPECT_TRUE(r.never_called.empty());
}

// SET FORMAT TO names a format file from the folder of the program that
// runs it; a name from a drive's root is known by its stem alone.
TEST(CallGraph, AFormatFileIsTiedToTheProgramWhoseFolderItsNameStartsFrom) {
  CallGraph graph;
  graph.Add(Program("B/OTHER.PRG", {}, {}, {"SCR", "..\\Y\\UP"}));
  graph.Add(Program("MAIN.PRG", {}, {}, {"SUB\\SCR", "C:\\APP\\ABS", "sub2/low"}));
  graph.Add(Program("SUB/SCR.FMT", {}));
  graph.Add(Program("X/ABS.FMT", {}));
  graph.Add(Program("Y/UP.FMT", {}));
  graph.Add(Program("sub2/LOW.FMT", {}));
  const CallRelations r = graph.Relations();
  std::vector<std::string> owners;
  for (const FormatOwner& o : r.formats) owners.push_back(o.format + " " + o.program);
  EXPECT_EQ(owners, (std::vector<std::string>{"SUB/SCR.FMT MAIN.PRG", "X/ABS.FMT MAIN.PRG",
                                              "Y/UP.FMT B/OTHER.PRG", "sub2/LOW.FMT MAIN.PRG"}));
}

// Decoded as JSON and each character taken as one byte, the string is the
// name's bytes, whatever they are.
TEST(JsonBytes, EveryByteOfANameCanBeHadBack) {
  EXPECT_EQ(JsonBytes(std::string("CUS_BIL\x8a.PRG")), "\"CUS_BIL\\u008a.PRG\"");
  EXPECT_EQ(JsonBytes(std::string("a\"b\\c\x01\x7f\xff", 8)),
            "\"a\\\"b\\\\c\\u0001\\u007f\\u00ff\"");
}

}  // namespace
}  // namespace kestrel::survey
