// What kind of xBase table a file is, from its first bytes and its size:
// the version byte that each kind of table starts with, and a header that
// agrees with the file's size (its header length and its records fill the
// file). The size check is what tells a table from a text file that starts
// with the same byte: 0x30, 0x31 and 0x43 are also "0", "1" and "C".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrel {

enum class XbaseKind {
  kNone,  // no xBase table
  kDbase2,
  kDbase3,
  kDbase4,
  kDbase4Sql,
  kDbase7,
  kFoxBase,
  kFoxPro,
  kVisualFoxPro,
};

XbaseKind ClassifyXbase(const unsigned char* head, std::size_t n, uint64_t size);

// "dBASE III", "FoxPro", ...; "" for kNone.
std::string_view XbaseKindName(XbaseKind kind);

// Whether an existing file is a table that an output must never replace:
// one the table layer reads (dbf_header.h), or a table of any xBase kind.
bool KeepsAsTable(const unsigned char* head, std::size_t n, uint64_t size);

}  // namespace kestrel
