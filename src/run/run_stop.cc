#include "run/run_stop.h"

#include <new>

#include "translate/line.h"

namespace kestrel {

void RunStop::Stop(const StopReason& why) {
  if (why.end().kind == EndKind::kReport) message_ = why.message().substr(0, kMaxLine);
  if (stopping_ || ending_) {
    // A table that cannot be closed at the end: its report, whatever the
    // run was ending for.
    if (why.end().kind == EndKind::kReport) observer_.Stopped({why.end(), count_, false, message_});
    throw why.end();
  }
  stopping_ = true;
  StopReason decided = why;
  if (!why.is_write() && output_ != nullptr && output_->is_open()) {
    if (uint16_t err = output_->Flush())
      decided = StopReason::WriteFailed(err, output_->failed_line());
  }
  const EndDecision decision = DecideEnd(decided, observer_.PendingSignal(), count_);
  count_ = decision.count;
  // A console whose write failed is written no more.
  if (why.end().site != Site::kConsole) {
    observer_.Stopped({decision.end, count_, counting_, message_});
  }
  throw decision.end;
}

RunEnd RunStop::NoMemory() {
  try {
    Stop(StopReason::NoMemory());
  } catch (const RunEnd& e) {
    return e;
  } catch (const std::bad_alloc&) {
  }
  return StopReason::NoMemory().end();
}

}  // namespace kestrel
