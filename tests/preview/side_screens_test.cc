// Reading a side's lines gives its file back whatever the reading throws:
// one survey process reads many programs.
#include "preview/side_screens.h"

#include <gtest/gtest.h>

#include <new>

#include "support/fake_file_system.h"

namespace kestrel::screens {
namespace {

TEST(SideLines, NoMemoryWhileReadingGivesTheFileBack) {
  testing::FakeFileSystem fs;
  fs.AddFile("/work/P.PRG", "CLEAR\r\n@ 1,1 SAY 'x'\r\n");
  int lines = 0;
  EXPECT_THROW((void)ForEachLine(fs, "P.PRG", &lines,
                                 [](int n, std::string_view) {
                                   if (n == 2) throw std::bad_alloc();
                                 }),
               std::bad_alloc);
  EXPECT_EQ(fs.open_handles(), 0);
}

}  // namespace
}  // namespace kestrel::screens
