#include "platform/files/output_open.h"

#include "platform/files/dos_error.h"

namespace kestrel {

namespace {

// The steps after the open of `handle`; it is closed again on a refusal.
uint16_t CheckAndCut(OutputSteps& steps, const std::string& path, const OutputGuard& guard,
                     OpenedOutput* opened, FileHandle handle, bool created) {
  auto refuse = [&](OutputStep step, uint16_t err) {
    steps.Close(handle);
    opened->step = step;
    return err;
  };
  FileInfo info;
  if (uint16_t err = steps.Identify(handle, &info)) return refuse(OutputStep::kIdentify, err);
  // The input is never the output: told before the lock, which the run's
  // own hold on its input would refuse.
  opened->open.assign(guard.open.size(), FileInfo{});
  for (std::size_t i = 0; i < guard.open.size(); ++i) {
    if (uint16_t err = steps.Identify(guard.open[i], &opened->open[i])) {
      return refuse(OutputStep::kIdentify, err);
    }
    if (SameFile(info, opened->open[i])) return refuse(OutputStep::kCompare, kAccessDenied);
  }
  if (uint16_t err = steps.Lock(handle, info)) return refuse(OutputStep::kLock, err);
  // What stands there once no other run may write it: a run that locked,
  // wrote and closed it between this run's open and its lock left bytes in
  // it, also where this run created it.
  if (created) {
    if (uint16_t err = steps.Identify(handle, &info)) return refuse(OutputStep::kIdentify, err);
  }
  if (info.is_regular && info.size > 0 && guard.keeps != nullptr) {
    std::vector<unsigned char> head(guard.head_bytes);
    std::size_t got = 0;
    if (uint16_t err = steps.ReadHead(path, info, head.data(), head.size(), &got)) {
      return refuse(OutputStep::kReadHead, err);
    }
    if (guard.keeps(head.data(), got, info.size)) {
      return refuse(OutputStep::kCompare, kAccessDenied);
    }
  }
  // Always after the lock, so that no order of two runs leaves one run's
  // bytes followed by the rest of the other's.
  if (!created || info.size > 0) {
    if (uint16_t err = steps.Cut(handle)) return refuse(OutputStep::kCut, err);
    info.size = 0;
  }
  opened->handle = handle;
  opened->info = info;
  opened->step = OutputStep::kDone;
  return 0;
}

}  // namespace

uint16_t OpenOutputBySteps(OutputSteps& steps, const std::string& path, const OutputGuard& guard,
                           OpenedOutput* opened) {
  opened->step = OutputStep::kOpen;
  bool created = false;
  FileHandle handle = -1;
  if (uint16_t err = steps.OpenKept(path, &handle, &created)) return err;
  opened->created = created;
  // No memory past the open gives the file back before it ends the run:
  // one survey process opens many outputs.
  try {
    return CheckAndCut(steps, path, guard, opened, handle, created);
  } catch (...) {
    steps.Close(handle);
    throw;
  }
}

}  // namespace kestrel
