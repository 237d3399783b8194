/*
 * Pins what a run says and returns when it ends: FailureText maps a number to its sentence,
 * ErrorRow and RuntimeErrorLine set numbers into full lines, and ExitCodeFor reduces an ending to
 * a process exit code. Numbers are 16 bits wide, so the table is checked over that whole range,
 * gaps included.
 */
#include "run/failure_text.h"

#include <gtest/gtest.h>

#include "driver/kestrel_texts.h"
#include "platform/failure_numbers.h"
#include "run/console_text.h"
#include "run/run_end.h"

namespace kestrel {
namespace {

TEST(FailureText, TableRowsAndGaps) {
  EXPECT_EQ(FailureText(2), "File not found");
  EXPECT_EQ(FailureText(7), "Undefined error");
  EXPECT_EQ(FailureText(37), "Undefined error");
  EXPECT_EQ(FailureText(0), "Undefined error");
  EXPECT_EQ(FailureText(101), "Disk write error (probable cause: not enough space on disk).");
  // Two numbers may share one text: comparing the lookups ties the pair together without fixing
  // the wording here.
  EXPECT_EQ(FailureText(150), FailureText(19));
  EXPECT_EQ(FailureText(161), FailureText(30));
  EXPECT_EQ(FailureText(162), "File already open or hardware failure");
  // The trailing blank belongs to the text.
  EXPECT_EQ(FailureText(227), "Insufficient disk space ");
  EXPECT_EQ(FailureText(228), "Undefined error");
  EXPECT_EQ(FailureText(1203), "Network Error");
  EXPECT_EQ(FailureText(1299), "Network Error");
  EXPECT_EQ(FailureText(1300), "File format not supported");
  EXPECT_EQ(FailureText(65535), "Undefined error");
  std::size_t longest = 0;
  // The counter is wider than the argument because a uint16_t would wrap from 65535 to 0 and the
  // loop would never end.
  for (uint32_t n = 0; n <= 65535; ++n) {
    longest = std::max(longest, FailureText(static_cast<uint16_t>(n)).size());
  }
  EXPECT_EQ(longest, 70u);
}

// The numbers the code names, against the DOS and toolkit numbers they stand
// for: every layer takes them from one header, so a wrong one there would be
// wrong everywhere at once, and the text table is keyed by them.
TEST(FailureText, EveryNamedNumberAndItsText) {
  struct Named {
    uint16_t named, number;
    const char* text;
  };
  const Named rows[] = {
      {kFileNotFound, 2, "File not found"},
      {kPathNotFound, 3, "Path not found"},
      {kTooManyOpenFiles, 4, "Too many open files"},
      {kAccessDenied, 5, "File access denied"},
      {kInvalidHandle, 6, "Invalid file handle"},
      {kNotEnoughMemory, 8, "Not enough memory"},
      {kInvalidAccessCode, 12, "Invalid file access code"},
      {kGeneralFailure, 31, "General failure"},
      {kSharingViolation, 32, "File sharing violation"},
      {kDiskWriteError, 101, "Disk write error (probable cause: not enough space on disk)."},
      {kDiskWriteProtected, 150, "Disk write-protected"},
      {kDriveNotReady, 152, "Drive not ready"},
      {kDeviceWriteFault, 160, "Device write fault"},
      {kDeviceReadFault, 161, "Device read fault"},
      {kHeapOverflow, 203, "Heap overflow error"},
      {kNotDbase, 210, "Not a dBASE data file"},
      {kBadFieldType, 211, "Invalid database field type encountered"},
      {kEndOfFile, 213, "End of file found unexpectedly"},
      {kNoDatabase, 215, "No database in use"},
      {kInsufficientMemory, 217, "Insufficient memory"},
      {kInvalidParameter, 220, "Invalid parameter"},
  };
  for (const Named& row : rows) {
    EXPECT_EQ(row.named, row.number) << row.text;
    // The lookup uses the literal number, not the constant, so a wrong constant fails the line
    // above and cannot also shift which text is compared.
    EXPECT_EQ(FailureText(row.number), row.text) << row.number;
  }
}

TEST(FailureText, RowsAndLines) {
  // The number is padded to three columns and grows when it needs more, so 2 gets two extra blanks
  // and 1003 none.
  EXPECT_EQ(ErrorRow(2), "Error #   2 (File not found)");
  EXPECT_EQ(ErrorRow(1003), "Error # 1003 (Invalid memo address)");
  EXPECT_EQ(RuntimeErrorLine(2, Site::kOpenInput), "Runtime error 002 at 0001:0127.\r\n");
  // The field is at least five wide and is followed by one backspace per character printed, which
  // puts the cursor back at its start for the next number. 123456 overflows to six characters and
  // so needs six backspaces.
  EXPECT_EQ(ProgressField(42), "   42\b\b\b\b\b");
  EXPECT_EQ(ProgressField(123456), "123456\b\b\b\b\b\b");
  EXPECT_EQ(SummaryText(0), "    0 lines processed.");
}

TEST(ExitCode, EveryEnd) {
  EXPECT_EQ(ExitCodeFor({EndKind::kComplete, 0, Site::kNone}), 0);
  EXPECT_EQ(ExitCodeFor({EndKind::kUsage, 0, Site::kNone}), 0);
  EXPECT_EQ(ExitCodeFor({EndKind::kInterrupted, 255, Site::kNone}), 255);
  EXPECT_EQ(ExitCodeFor({EndKind::kReport, 217, Site::kNone}), 217);
  // Only the low 8 bits survive: 1003 is 3 * 256 + 235.
  EXPECT_EQ(ExitCodeFor({EndKind::kReport, 1003, Site::kNone}), 235);
  // 256 and 1280 are multiples of 256, so their low 8 bits are 0, which would read as success; a
  // failure gives 1 instead.
  EXPECT_EQ(ExitCodeFor({EndKind::kReport, 256, Site::kNone}), 1);
  EXPECT_EQ(ExitCodeFor({EndKind::kReport, 1280, Site::kNone}), 1);
  EXPECT_EQ(ExitCodeFor({EndKind::kRuntimeError, 101, Site::kWriteOutput}), 101);
}

}  // namespace
}  // namespace kestrel
