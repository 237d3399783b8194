// The table layer as the preview uses it: the translator's own lookups, but
// a failure is kept for the line instead of ending the run, so that the
// screen is still drawn and the field marked. Once a line has met a failure,
// the rest of that line's lookups answer with nothing found (type "?",
// length 0) without asking the table again.
#pragma once

#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "platform/system/failure_reporter.h"
#include "platform/table/dbf_table.h"
#include "translate/table_layer.h"

namespace kestrel::screens {

struct TableFailure {
  uint16_t number = 0;
  std::string message;
  // The message with its number and the number's text.
  std::string Describe() const;
};

class RecordingTables final : public TableLayer {
 public:
  explicit RecordingTables(FileSystem& fs) : tables_(fs, thrower_) {}
  ~RecordingTables() override;

  void BeginLine() {
    failure_.reset();
    in_use_ = false;
  }
  const std::optional<TableFailure>& failure() const { return failure_; }
  // The failure of this line's USE, where it had one.
  const std::optional<TableFailure>& use_failure() const { return in_use_ ? failure_ : kNone; }

  void Use(std::string_view name) override;
  uint8_t FieldNo(std::string_view name) override;
  char FieldType(uint8_t n) override;
  uint8_t FieldLen(uint8_t n) override;
  uint8_t FieldDec(uint8_t n) override;

 private:
  // Leaves the failing table operation by throwing the failure, which the
  // lookup that called it catches.
  class Thrower final : public FailureReporter {
   public:
    void ReportFailure(uint16_t number, std::string_view message) override;
  };
  template <typename Result, typename Lookup>
  Result Ask(Result nothing, Lookup lookup);

  Thrower thrower_;
  DbfTables tables_;
  std::optional<TableFailure> failure_;
  bool in_use_ = false;  // failure_ came from a USE
  static inline const std::optional<TableFailure> kNone;
};

}  // namespace kestrel::screens
