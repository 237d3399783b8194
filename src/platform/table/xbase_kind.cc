#include "platform/table/xbase_kind.h"

#include "platform/table/dbf_header.h"
#include "platform/table/little_endian.h"

namespace kestrel {
namespace {

XbaseKind KindOfVersion(unsigned char version) {
  switch (version) {
    case 0x02:
      return XbaseKind::kDbase2;
    case 0x03:
    case 0x83:
      return XbaseKind::kDbase3;
    case 0x7B:
    case 0x8B:
      return XbaseKind::kDbase4;
    case 0x43:
    case 0x63:
    case 0xCB:
      return XbaseKind::kDbase4Sql;
    case 0x04:
    case 0x8C:
      return XbaseKind::kDbase7;
    case 0xFB:
      return XbaseKind::kFoxBase;
    case 0xF5:
      return XbaseKind::kFoxPro;
    case 0x30:
    case 0x31:
    case 0x32:
      return XbaseKind::kVisualFoxPro;
    default:
      return XbaseKind::kNone;
  }
}

// The records end where the header says, or one byte later (the end-of-file
// mark that dBASE writes after the last record).
bool FillsTheFile(uint64_t header_length, uint64_t records, uint64_t record_length, uint64_t size) {
  const uint64_t end = header_length + records * record_length;
  return record_length != 0 && (size == end || size == end + 1);
}

}  // namespace

XbaseKind ClassifyXbase(const unsigned char* head, std::size_t n, uint64_t size) {
  if (n == 0) return XbaseKind::kNone;
  const XbaseKind kind = KindOfVersion(head[0]);
  if (kind == XbaseKind::kNone) return kind;
  if (kind == XbaseKind::kDbase2) {
    // A header of 521 bytes; the record count at 1, the record length at 6.
    if (n < 8) return XbaseKind::kNone;
    return FillsTheFile(521, Fixed16(head + 1), Fixed16(head + 6), size) ? kind : XbaseKind::kNone;
  }
  // The record count at 4, the header's length at 8, a record's at 10; the
  // header holds at least its 32 bytes and the end of its field list.
  if (n < 12) return XbaseKind::kNone;
  const uint64_t header_length = Fixed16(head + 8);
  if (header_length < 33) return XbaseKind::kNone;
  return FillsTheFile(header_length, Fixed32(head + 4), Fixed16(head + 10), size)
             ? kind
             : XbaseKind::kNone;
}

std::string_view XbaseKindName(XbaseKind kind) {
  switch (kind) {
    case XbaseKind::kNone:
      return "";
    case XbaseKind::kDbase2:
      return "dBASE II";
    case XbaseKind::kDbase3:
      return "dBASE III";
    case XbaseKind::kDbase4:
      return "dBASE IV";
    case XbaseKind::kDbase4Sql:
      return "dBASE IV SQL";
    case XbaseKind::kDbase7:
      return "dBASE 7";
    case XbaseKind::kFoxBase:
      return "FoxBASE";
    case XbaseKind::kFoxPro:
      return "FoxPro";
    case XbaseKind::kVisualFoxPro:
      return "Visual FoxPro";
  }
  return "";
}

bool KeepsAsTable(const unsigned char* head, std::size_t n, uint64_t size) {
  return IsDbaseTable(head, n) || ClassifyXbase(head, n, size) != XbaseKind::kNone;
}

}  // namespace kestrel
