// Inputs that the fuzz targets once found to break the table layer, each cut
// down to the file that shows it. The sanitizer build is where a regression
// of most of them shows.
#include <gtest/gtest.h>

#include "platform/table/dbf_table.h"
#include "support/fake_file_system.h"
#include "support/recording_reporter.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

std::string WithBytes(std::string table, std::size_t at,
                      std::initializer_list<unsigned char> bytes) {
  for (unsigned char b : bytes) table[at++] = static_cast<char>(b);
  return table;
}

TEST(FuzzRegressions, TableHeaders) {
  struct Case {
    const char* what;
    std::string file;
    uint16_t number;  // 0: the table opens
  } cases[] = {
      // Record 1 of no bytes was read into a buffer that did not exist.
      {"records of length 0", WithBytes(testing::DbaseIIITable({{"A", 'C', 0}}, 1), 10, {0, 0}), 0},
  };
  for (const Case& c : cases) {
    testing::FakeFileSystem fs;
    fs.AddFile("/work/T.DBF", c.file);
    testing::RecordingReporter reporter;
    DbfTables tables(fs, reporter);
    uint16_t number = 0;
    try {
      tables.Use("T");
    } catch (const testing::Reported& r) {
      number = r.number;
    }
    EXPECT_EQ(number, c.number) << c.what;
    tables.Close();
    EXPECT_EQ(fs.open_handles(), 0) << c.what;
    EXPECT_EQ(fs.Contents("/work/T.DBF"), c.file) << c.what;
  }
}

}  // namespace
}  // namespace kestrel
