// The ten work areas of dBASE, as a translation that reads a program as
// dBASE reads it asks them: a table opened in an area for its fields alone.
// A failure never ends the run: it comes back with its number and the
// toolkit's message, the area is left empty, and the translation goes on.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/table/dbf_header.h"
#include "platform/table/table_file.h"

namespace kestrel {

class WorkAreas {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = 10;

  virtual ~WorkAreas() = default;
  // Empties `area` (kFirst to kLast), then opens the table `name` there,
  // for reading only (nothing more for an empty name).
  virtual TableOutcome Use(int area, std::string_view name) = 0;
  // The header of the table open in `area`; null when none is.
  virtual const DbfHeader* Table(int area) const = 0;
};

// The work areas over the file layer: a table is looked for as a run's
// table layer looks for it, with the same checks, numbers and messages; its
// header is kept and the file closed at once.
class DbfWorkAreas final : public WorkAreas {
 public:
  explicit DbfWorkAreas(FileSystem& fs) : fs_(fs) {}

  TableOutcome Use(int area, std::string_view name) override;
  const DbfHeader* Table(int area) const override;

 private:
  FileSystem& fs_;
  std::array<std::optional<DbfHeader>, kLast> tables_;
};

}  // namespace kestrel
