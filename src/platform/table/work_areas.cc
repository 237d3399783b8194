/*
 * Keeps the headers of the tables opened in the work areas, not the files. Use stores a header
 * only when opening, reading and closing succeeded, and Table lends it out.
 */
#include "platform/table/work_areas.h"

namespace kestrel {

TableOutcome DbfWorkAreas::Use(int area, std::string_view name) {
  // Area 1 is slot 0 and area 10 slot 9; at() throws for a number outside them.
  std::optional<DbfHeader>& slot = tables_.at(static_cast<std::size_t>(area - kFirst));
  slot.reset();
  if (name.empty()) return {};
  const std::string path = TablePath(fs_, name);
  std::string host;
  FileHandle handle = -1;
  uint16_t err = ResolveTable(fs_, name, path, &host);
  if (err == 0) err = fs_.OpenRead(host, &handle);
  if (err != 0) return {err, OpenFailureMessage(path)};
  DbfHeader header;
  std::vector<char> record;
  TableOutcome outcome;
  // Closed whatever the reading throws: no memory must not cost a handle.
  try {
    outcome = ReadTableHeader(fs_, handle, path, &header, &record);
  } catch (...) {
    (void)fs_.Close(handle);
    throw;
  }
  err = fs_.Close(handle);
  // A failure to read outranks a failure to close.
  if (outcome.number == 0 && err != 0) outcome = {err, CloseFailureMessage(path)};
  if (outcome.number == 0) slot = std::move(header);
  return outcome;
}

const DbfHeader* DbfWorkAreas::Table(int area) const {
  const std::optional<DbfHeader>& slot = tables_.at(static_cast<std::size_t>(area - kFirst));
  // Points into the slot, so the next Use of that area ends its validity.
  return slot ? &*slot : nullptr;
}

}  // namespace kestrel
