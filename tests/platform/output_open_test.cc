// The steps that open an output: a file another run wrote between this
// run's open and its lock is cut all the same, and every kind of xBase
// table is kept, told from text that starts with the same byte by its size.
#include "platform/files/output_open.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/table/xbase_kind.h"
#include "support/fake_file_system.h"

namespace kestrel {
namespace {

// The fake's steps, with another run that writes the whole file between
// this run's open and its lock, or with no memory left as the head is read.
class RacedSteps final : public OutputSteps {
 public:
  explicit RacedSteps(testing::FakeFileSystem& fs) : fs_(fs), steps_(fs) {}
  uint16_t OpenKept(const std::string& path, FileHandle* handle, bool* created) override {
    path_ = path;
    return steps_.OpenKept(path, handle, created);
  }
  uint16_t Identify(FileHandle handle, FileInfo* info) override {
    return steps_.Identify(handle, info);
  }
  uint16_t Lock(FileHandle handle, const FileInfo& info) override {
    fs_.AddFile(path_, "the other run's whole output\r\n");
    return steps_.Lock(handle, info);
  }
  uint16_t ReadHead(const std::string& path, const FileInfo& info, unsigned char* buf,
                    std::size_t n, std::size_t* got) override {
    if (no_memory_reading_head) throw std::bad_alloc();
    return steps_.ReadHead(path, info, buf, n, got);
  }
  uint16_t Cut(FileHandle handle) override { return steps_.Cut(handle); }
  void Close(FileHandle handle) override { steps_.Close(handle); }
  bool no_memory_reading_head = false;

 private:
  testing::FakeFileSystem& fs_;
  testing::FakeOutputSteps steps_;
  std::string path_;
};

TEST(OutputOpen, AnOutputThisRunCreatedIsCutAfterItsLock) {
  testing::FakeFileSystem fs;
  RacedSteps steps(fs);
  OpenedOutput opened;
  ASSERT_EQ(OpenOutputBySteps(steps, "/work/NEW.PAS", OutputGuard{{}, KeepsAsTable, 4129}, &opened),
            0);
  EXPECT_EQ(opened.info.size, 0u);
  EXPECT_EQ(fs.Contents("/work/NEW.PAS"), "");
}

// One survey process opens many outputs: no memory past the open must not
// cost it a handle.
TEST(OutputOpen, NoMemoryPastTheOpenGivesTheFileBack) {
  testing::FakeFileSystem fs;
  RacedSteps steps(fs);
  steps.no_memory_reading_head = true;
  OpenedOutput opened;
  EXPECT_THROW(
      (void)OpenOutputBySteps(steps, "/work/NEW.PAS", OutputGuard{{}, KeepsAsTable, 4129}, &opened),
      std::bad_alloc);
  EXPECT_EQ(fs.open_handles(), 0);
}

// A header of `version` whose records fill `size` bytes: 3 records of 10
// bytes after a header of 65 (one field).
std::string Header(unsigned char version, std::size_t size) {
  std::string h(size, '\0');
  h[0] = static_cast<char>(version);
  h[4] = 3;
  h[8] = 65;
  h[10] = 10;
  return h;
}

TEST(XbaseKind, EveryKindIsKnownByItsVersionAndAHeaderThatFillsTheFile) {
  const struct {
    unsigned char version;
    XbaseKind kind;
  } kinds[] = {
      {0x03, XbaseKind::kDbase3},       {0x83, XbaseKind::kDbase3},
      {0x8B, XbaseKind::kDbase4},       {0x7B, XbaseKind::kDbase4},
      {0x43, XbaseKind::kDbase4Sql},    {0xCB, XbaseKind::kDbase4Sql},
      {0x04, XbaseKind::kDbase7},       {0x8C, XbaseKind::kDbase7},
      {0xFB, XbaseKind::kFoxBase},      {0xF5, XbaseKind::kFoxPro},
      {0x30, XbaseKind::kVisualFoxPro}, {0x31, XbaseKind::kVisualFoxPro},
      {0x32, XbaseKind::kVisualFoxPro},
  };
  for (const auto& k : kinds) {
    for (std::size_t size : {95u, 96u}) {  // the records end the file, or its end mark does
      const std::string h = Header(k.version, size);
      const auto* bytes = reinterpret_cast<const unsigned char*>(h.data());
      EXPECT_EQ(ClassifyXbase(bytes, h.size(), size), k.kind) << int{k.version} << " " << size;
      EXPECT_TRUE(KeepsAsTable(bytes, h.size(), size)) << int{k.version};
    }
    const std::string longer = Header(k.version, 97);
    EXPECT_EQ(ClassifyXbase(reinterpret_cast<const unsigned char*>(longer.data()), 97, 97),
              XbaseKind::kNone)
        << "a header that does not fill the file: " << int{k.version};
  }
  // Text that starts with the version byte of a kind is no table.
  for (std::string text : {"0 rows\r\n", "10 PRINT\r\n", "CLEAR\r\n@ 1,1 SAY \"x\"\r\n"}) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    EXPECT_EQ(ClassifyXbase(bytes, text.size(), text.size()), XbaseKind::kNone) << text;
    EXPECT_FALSE(KeepsAsTable(bytes, text.size(), text.size())) << text;
  }
}

}  // namespace
}  // namespace kestrel
