/*
 * Checks the sizes chosen for the read block and the write buffer: a regular input below 8 MiB
 * gets at most 64 KiB of each, while a larger one, or a pipe, keeps the sizes asked for.
 */
#include "run/io_plan.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

constexpr std::size_t kMiB = 1 << 20;

TEST(IoPlan, BuffersFollowTheInputSize) {
  struct Case {
    const char* what;
    bool regular;
    // Counts only for a regular file: a pipe also comes with 0 here, yet must not be planned as an
    // empty file.
    uint64_t size;
    std::size_t block, buffer;
    IoPlan plan;
  } cases[] = {
      {"empty file", true, 0, kMiB, kMiB, {64 * 1024, 64 * 1024}},
      {"2 KB program", true, 2048, kMiB, kMiB, {64 * 1024, 64 * 1024}},
      {"just under the threshold", true, 8 * kMiB - 1, kMiB, kMiB, {64 * 1024, 64 * 1024}},
      {"at the threshold", true, 8 * kMiB, kMiB, kMiB, {kMiB, kMiB}},
      {"200 MB", true, 200 * kMiB, kMiB, kMiB, {kMiB, kMiB}},
      {"larger than any buffer", true, UINT64_MAX, kMiB, kMiB, {kMiB, kMiB}},
      {"a pipe keeps the full sizes", false, 0, kMiB, kMiB, {kMiB, kMiB}},
      {"small blocks asked for are kept", true, 2048, 64, 512, {64, 512}},
  };
  for (const auto& c : cases) {
    const IoPlan plan = PlanIo(c.regular, c.size, c.block, c.buffer);
    EXPECT_EQ(plan.read_block, c.plan.read_block) << c.what;
    EXPECT_EQ(plan.write_buffer, c.plan.write_buffer) << c.what;
  }
}

}  // namespace
}  // namespace kestrel
