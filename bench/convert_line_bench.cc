// ConvertLine on each kind of line, and on the mix of a generated program
// (where the kind changes from line to line, as it does in a real run).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/table/dbf_table.h"
#include "program_lines.h"
#include "support/fake_file_system.h"
#include "support/table_builder.h"
#include "translate/convert_line.h"

namespace kestrel {
namespace {

// Any table failure in a benchmark is a broken fixture.
class AbortOnFailure final : public FailureReporter {
 public:
  void ReportFailure(uint16_t number, std::string_view message) override {
    if (number == 0) return;
    std::fprintf(stderr, "table failure %u: %.*s\n", number, static_cast<int>(message.size()),
                 message.data());
    std::abort();
  }
};

// A translator with CUSTOMER.DBF open, as after a USE line.
class Fixture {
 public:
  Fixture() : tables_(fs_, failures_), translator_(tables_, DecimalSeparator::kPoint) {
    fs_.AddFile("/work/CUSTOMER.DBF", testing::DbaseIIITable({{"CUSTNO", 'N', 5},
                                                              {"CUSTNAME", 'C', 30},
                                                              {"STREET", 'C', 30},
                                                              {"CITY", 'C', 20},
                                                              {"BALANCE", 'N', 10, 2},
                                                              {"SINCE", 'D', 8}}));
    (void)translator_.ConvertLine(Line("USE CUSTOMER"));
  }
  LineTranslator& translator() { return translator_; }

 private:
  testing::FakeFileSystem fs_;
  AbortOnFailure failures_;
  DbfTables tables_;
  LineTranslator translator_;
};

void RunLines(benchmark::State& state, const std::vector<Line>& lines) {
  Fixture fixture;
  std::size_t bytes = 0;
  for (const Line& l : lines) bytes += l.size();
  for (auto _ : state) {
    for (const Line& l : lines) {
      // Into a room, as a run writes each line into its output buffer.
      char room[kLineRoom];
      benchmark::DoNotOptimize(fixture.translator().ConvertInto(l.text(), room));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_ConvertLine(benchmark::State& state, const std::string& text) {
  RunLines(state, {Line(text)});
}

std::string LongLine() {
  std::string s = "   ? \"Name\", CUSTNAME, \"Street\", STREET";
  while (s.size() < kMaxLine) s += ", \"x\"";
  return s.substr(0, kMaxLine);
}

BENCHMARK_CAPTURE(BM_ConvertLine, Comment,
                  std::string("* MENU.PRG - main menu of the customer file"));
BENCHMARK_CAPTURE(BM_ConvertLine, Say, std::string("@ 04,28 SAY \"Customer file - main menu\""));
BENCHMARK_CAPTURE(BM_ConvertLine, Box,
                  std::string("@ 01,10,20,69 BOX \"\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA \""));
BENCHMARK_CAPTURE(BM_ConvertLine, GetWithTable, std::string("@ 05,10 GET CUSTNAME"));
BENCHMARK_CAPTURE(BM_ConvertLine, StatementWithQuotes, std::string("   CASE choice = \"1\""));
BENCHMARK_CAPTURE(BM_ConvertLine, Line255, LongLine());

// 4096 lines of a generated program, so that the kind of line is not known
// in advance.
void BM_ConvertLineMix(benchmark::State& state) {
  bench::ProgramLines source;
  std::vector<Line> lines;
  for (int i = 0; i < 4096; ++i) lines.emplace_back(source.Next());
  RunLines(state, lines);
}
BENCHMARK(BM_ConvertLineMix);

}  // namespace
}  // namespace kestrel
