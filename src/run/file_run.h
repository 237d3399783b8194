// TEMPORARY stand-in for the shared run of one file, until the real layer
// lands; same shape, so that the survey compiles and runs against it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "run/command_line.h"
#include "run/run_end.h"
#include "translate/number_text.h"

namespace kestrel {

class FileRunObserver {
 public:
  virtual ~FileRunObserver() = default;
  virtual bool WantsLines() const { return false; }
  virtual void LineTranslated(int64_t, std::string_view, std::string_view) {}
  virtual void TableLooked(std::string_view, uint16_t) {}
  virtual uint16_t Progress(int64_t) { return 0; }
  virtual int PendingSignal() { return 0; }
};

struct FileRunSettings {
  DecimalSeparator separator = DecimalSeparator::kPoint;
};

struct FileRunOutcome {
  RunEnd end;
  int exit_code = 0;
  int64_t line_count = 0;
  std::string message;
};

FileRunOutcome RunFile(FileSystem& files, const FileNames& names, const FileRunSettings& settings,
                       FileRunObserver* observer = nullptr);

}  // namespace kestrel
