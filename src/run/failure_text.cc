/*
 * Finds the fixed text of a failure number by a binary search in a constant table, with one range
 * of numbers answered before the search. FailureText does the lookup and gives a view of a string
 * literal, so it allocates nothing and its result stays valid for the whole run. FailureWords
 * builds on it and returns a string of its own, which does need memory. Nothing here changes after
 * compilation, so calls from several threads do not disturb each other.
 */
#include "run/failure_text.h"

#include <algorithm>
#include <iterator>

#include "platform/failure_numbers.h"

namespace kestrel {
namespace {

// One number with its text. The rows must rise by number, and the compiler does not check it: a
// row out of place, or a named constant given a value that no longer fits its position, can make
// the search miss texts that are there.
struct Row {
  uint16_t number;
  std::string_view text;
};

// In number order, for the binary search below; the numbers the code names
// by their names.
constexpr Row kRows[] = {
    {1, "Invalid DOS function code"},
    {kFileNotFound, "File not found"},
    {kPathNotFound, "Path not found"},
    {kTooManyOpenFiles, "Too many open files"},
    {kAccessDenied, "File access denied"},
    {kInvalidHandle, "Invalid file handle"},
    {kNotEnoughMemory, "Not enough memory"},
    {9, "Memory block address invalid"},
    {10, "Environment invalid"},
    {11, "Format invalid"},
    {kInvalidAccessCode, "Invalid file access code"},
    {13, "Data invalid"},
    {14, "Unknown unit"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {18, "No more files"},
    {19, "Disk write-protected"},
    {20, "Unknown unit"},
    {21, "Drive not ready"},
    {22, "Unknown command"},
    {23, "CRC error in data"},
    {24, "Bad drive request structure length"},
    {25, "Disk seek error"},
    {26, "Unknown media type"},
    {27, "Disk sector not found"},
    {28, "Printer out of paper"},
    {29, "Device write fault"},
    {30, "Device read fault"},
    {kGeneralFailure, "General failure"},
    {kSharingViolation, "File sharing violation"},
    {33, "File lock violation"},
    {34, "Disk change invalid"},
    {35, "File Control Block unavailable"},
    {36, "File sharing buffer overflow"},
    {50, "Unsupported network request"},
    {51, "Remote machine not listening"},
    {52, "Duplicate name on network"},
    {53, "Network name not found"},
    {54, "Network busy"},
    {55, "Device no longer exists on network"},
    {56, "Net-Bios command limit exceeded"},
    {57, "Error in network adapter hardware"},
    {58, "Incorrect response from network"},
    {59, "Unexpected network error"},
    {60, "Remote adapter incompatible"},
    {100, "Disk read error"},
    {kDiskWriteError, "Disk write error (probable cause: not enough space on disk)."},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {kDiskWriteProtected, "Disk write-protected"},
    {151, "Unknown unit"},
    {kDriveNotReady, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Disk sector not found"},
    {159, "Printer out of paper"},
    {kDeviceWriteFault, "Device write fault"},
    {kDeviceReadFault, "Device read fault"},
    {162, "File already open or hardware failure"},
    {200, "Division by zero error"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {kHeapOverflow, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay-manager not installed"},
    {209, "Overlay file read error"},
    {kNotDbase, "Not a dBASE data file"},
    {kBadFieldType, "Invalid database field type encountered"},
    {212, "Request beyond range"},
    {kEndOfFile, "End of file found unexpectedly"},
    {214, "File already in use"},
    {kNoDatabase, "No database in use"},
    {216, "Invalid size"},
    {kInsufficientMemory, kInsufficientMemoryText},
    {218, "Invalid pointer specified"},
    {219, "Cannot duplicate file handle"},
    {kInvalidParameter, "Invalid parameter"},
    {221, "Index file not open"},
    {222, "Corrupted index file"},
    {223, "Index version mismatch"},
    {224, "Cyclical relationship detected"},
    {225, "Exclusive Use() required"},
    {226, "BROWSE not active"},
    {227, "Insufficient disk space "},
    {239, "Missing colon in time"},
    {240, "Non-numeric character in time"},
    {241, "Invalid time specified"},
    {242, "Negative time specified"},
    {243, "TimeDiff result negative"},
    {254, "Topaz internal error"},
    {1003, "Invalid memo address"},
    {1004, "Disk full"},
    {1005, "Memo file write error"},
    {1007, "Memo file is already open"},
    {1012, "Insufficient disk space to pack memo file"},
    {1017, "Cannot lock memo file"},
    {1018, "Cannot unlock memo file"},
    {1019, "Invalid memo operation: database not open or no memo field in database"},
    {1100, "Not a valid operation on Linked List"},
    {1101, "Virtual File Manager Unit not Linked in"},
    {1102, "Virtual File Memory Management Error"},
    {1200, "Record not locked"},
    {1201, "File not locked"},
    {1202, "Semaphore file error"},
    {1300, "File format not supported"},
};

}  // namespace

// Any number is accepted, 0 included: it sorts before the first row, matches nothing and gets the
// fallback text.
std::string_view FailureText(uint16_t number) {
  // Both ends belong to the range; 1202 and 1300 have rows of their own. The test comes before the
  // search, so a row added for a number in between would never be reached.
  if (number >= 1203 && number <= 1299) return "Network Error";
  // This yields the first row whose number is not below the one asked for, which need not be a
  // match: 40 has no row and lands on 50. The lambda compares a row with a bare number, so no Row
  // has to be made for the search.
  auto it = std::lower_bound(std::begin(kRows), std::end(kRows), number,
                             [](const Row& row, uint16_t n) { return row.number < n; });
  // The end test must come first, because a number above the last row, such as 1301, leaves no row
  // to read. The equality then turns away a neighbour like 50 for 40.
  if (it != std::end(kRows) && it->number == number) return it->text;
  return "Undefined error";
}

// The number is written without padding, unlike in ErrorRow: 100 gives "Disk read error (failure
// 100)". A number without a text can still be told from others, as in "Undefined error (failure
// 40)".
std::string FailureWords(uint16_t number) {
  return std::string(FailureText(number)) + " (failure " + std::to_string(number) + ")";
}

}  // namespace kestrel
