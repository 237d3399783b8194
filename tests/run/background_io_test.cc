// The worker thread for block reads and writes, through its calls: each
// outcome is the one the call would have had made directly, the first
// `find` byte is found where it is, and calls in a row keep their order.
#include "run/background_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

using testing::FakeFileSystem;

// Only the address of buf goes into the call, so the buffer must hold size bytes and stay alive
// until Wait returns.
IoCall ReadCall(FileHandle h, char* buf, std::size_t size, char find) {
  IoCall call;
  call.kind = IoCall::Kind::kRead;
  call.handle = h;
  call.buf = buf;
  call.size = size;
  call.find = find;
  return call;
}

// busy() has to stay true from Post up to Wait, even when the worker has already finished the
// block; otherwise the first check would depend on which thread runs faster.
IoCall PostAndWait(BackgroundIo& io, const IoCall& call) {
  io.Post(call);
  EXPECT_TRUE(io.busy());
  IoCall done = io.Wait();
  EXPECT_FALSE(io.busy());
  return done;
}

TEST(BackgroundIo, ReadsAndFindsTheFirstMark) {
  // Without a mark, found equals done: "abcdef" gives 6 and 6, and a block of 3 that ends before
  // the mark gives 3 and 3. Some literals are split after \x1a because a hex escape would take a
  // following a to f as further digits.
  const struct {
    const char* label;
    std::string data;
    std::size_t size;
    char find;
    std::size_t done, found;
  } cases[] = {
      {"mark inside",
       "abc\x1a"
       "def",
       16, '\x1a', 7, 3},
      {"mark first",
       "\x1a"
       "abc",
       16, '\x1a', 4, 0},
      {"mark last", "abc\x1a", 16, '\x1a', 4, 3},
      {"two marks",
       "a\x1a"
       "b\x1a",
       16, '\x1a', 4, 1},
      {"no mark", "abcdef", 16, '\x1a', 6, 6},
      {"mark beyond the block", "abc\x1a", 3, '\x1a', 3, 3},
      {"empty file", "", 16, '\x1a', 0, 0},
      {"a NUL looked for", std::string("ab\0c", 4), 16, '\0', 4, 2},
  };
  for (const auto& c : cases) {
    FakeFileSystem fs;
    fs.AddFile("/work/IN.PRG", c.data);
    FileHandle h;
    ASSERT_EQ(fs.OpenRead("IN.PRG", &h), 0);
    BackgroundIo io(fs);
    ASSERT_TRUE(io.Start());
    std::vector<char> buf(c.size);
    const IoCall got = PostAndWait(io, ReadCall(h, buf.data(), c.size, c.find));
    EXPECT_EQ(got.error, 0) << c.label;
    EXPECT_EQ(got.done, c.done) << c.label;
    EXPECT_EQ(got.found, c.found) << c.label;
    EXPECT_EQ(std::string(buf.data(), got.done), c.data.substr(0, c.done)) << c.label;
  }
}

TEST(BackgroundIo, CallsInARowKeepTheirOrderAndTheirFailures) {
  FakeFileSystem fs;
  fs.AddFile("/work/IN.PRG", "0123456789");
  FileHandle in, out;
  ASSERT_EQ(fs.OpenRead("IN.PRG", &in), 0);
  OpenedOutput opened;
  ASSERT_EQ(fs.OpenOutput("OUT.PAS", {}, &opened), 0);
  out = opened.handle;
  BackgroundIo io(fs);
  ASSERT_TRUE(io.Start());
  char buf[4];
  std::string read;
  // Ten bytes through a buffer of 4 come as 4, 4 and 2; the end of the file then shows as a read
  // of 0 bytes with no error.
  for (;;) {
    const IoCall got = PostAndWait(io, ReadCall(in, buf, sizeof buf, '\x1a'));
    ASSERT_EQ(got.error, 0);
    if (got.done == 0) break;
    read.append(buf, got.done);
  }
  EXPECT_EQ(read, "0123456789");

  char text[] = "ABCDEFGH";
  IoCall write;
  write.kind = IoCall::Kind::kWrite;
  write.handle = out;
  write.buf = text;
  write.size = 4;
  EXPECT_EQ(PostAndWait(io, write).done, 4u);
  // There is room for 3 of the next 4 bytes: the write fails with 101 yet reports 3 done, and
  // those 3 stay in the file.
  fs.disk_free = 3;
  write.buf = text + 4;
  const IoCall full = PostAndWait(io, write);
  EXPECT_EQ(full.error, 101);
  EXPECT_EQ(full.done, 3u);
  EXPECT_EQ(fs.Contents("OUT.PAS"), "ABCDEFG");

  // The input is already at its end, so the injected failure must win over a plain read of 0
  // bytes.
  fs.read_error["/work/IN.PRG"] = 161;
  const IoCall failed = PostAndWait(io, ReadCall(in, buf, sizeof buf, '\x1a'));
  EXPECT_EQ(failed.error, 161);
  EXPECT_EQ(failed.done, 0u);
  EXPECT_EQ(failed.found, 0u);
}

TEST(BackgroundIo, EndingWithACallInHandFinishesIt) {
  FakeFileSystem fs;
  FileHandle out;
  OpenedOutput opened;
  ASSERT_EQ(fs.OpenOutput("OUT.PAS", {}, &opened), 0);
  out = opened.handle;
  char text[] = "last block";
  {
    BackgroundIo io(fs);
    ASSERT_TRUE(io.Start());
    IoCall write;
    write.kind = IoCall::Kind::kWrite;
    write.handle = out;
    write.buf = text;
    write.size = 10;
    // No Wait follows: the destructor at the end of this block has to let the posted write finish.
    // text is declared outside the block, so its bytes outlive the worker.
    io.Post(write);
  }
  EXPECT_EQ(fs.Contents("OUT.PAS"), "last block");
}

TEST(BackgroundIo, WithSpareBufferGrowsTheBuffer) {
  FakeFileSystem fs;
  std::vector<char> spare;
  auto io = BackgroundIo::WithSpareBuffer(fs, spare, 4096);
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(spare.size(), 4096u);
  EXPECT_FALSE(io->busy());
}

// With no Start and no Post, the destructor must return without waiting for a worker.
TEST(BackgroundIo, NeverStartedEndsQuietly) {
  FakeFileSystem fs;
  BackgroundIo io(fs);  // the caller makes its calls itself
  EXPECT_FALSE(io.busy());
}

}  // namespace
}  // namespace kestrel
