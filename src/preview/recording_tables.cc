/*
 * Turns a failure reported inside the table layer into a value kept for the line: the reporter
 * throws, Ask catches and stores it, and further lookups give their fallback until BeginLine
 * clears it.
 */
#include "preview/recording_tables.h"

#include <new>

#include "run/failure_text.h"

namespace kestrel::screens {

std::string TableFailure::Describe() const {
  return message + " (failure " + std::to_string(number) + ": " + std::string(FailureText(number)) +
         ")";
}

void RecordingTables::Thrower::ReportFailure(uint16_t number, std::string_view message) {
  // Number 0 returns to the table code as no failure; any other number unwinds out of it.
  if (number == 0) return;
  throw TableFailure{number, std::string(message)};
}

RecordingTables::~RecordingTables() {
  try {
    tables_.Close();
  } catch (const TableFailure&) {
    // Closing a table that was only read loses nothing.
  } catch (const std::bad_alloc&) {
    // Nor does no memory to tell of it; a destructor must not throw.
  }
}

template <typename Result, typename Lookup>
Result RecordingTables::Ask(Result nothing, Lookup lookup) {
  if (failure_) return nothing;
  try {
    // Only TableFailure is caught here, so running out of memory still reaches the caller.
    return lookup();
  } catch (const TableFailure& failure) {
    failure_ = failure;
    return nothing;
  }
}

void RecordingTables::Use(std::string_view name) {
  // After an earlier failure in the line Ask skips the USE, and that older failure must not pass
  // for the USE's own.
  const bool failed_before = failure_.has_value();
  Ask(0, [&] {
    tables_.Use(name);
    return 0;
  });
  in_use_ = !failed_before && failure_.has_value();
}
uint8_t RecordingTables::FieldNo(std::string_view name) {
  return Ask<uint8_t>(0, [&] { return tables_.FieldNo(name); });
}
char RecordingTables::FieldType(uint8_t n) {
  return Ask('?', [&] { return tables_.FieldType(n); });
}
uint8_t RecordingTables::FieldLen(uint8_t n) {
  return Ask<uint8_t>(0, [&] { return tables_.FieldLen(n); });
}
uint8_t RecordingTables::FieldDec(uint8_t n) {
  return Ask<uint8_t>(0, [&] { return tables_.FieldDec(n); });
}

}  // namespace kestrel::screens
