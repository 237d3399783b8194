// The exit codes of the front ends that report on programs (kestrel-screens,
// kestrel-survey); what counts as a problem is each one's own. kestrel's own
// exit code is the failure number its run ends with (run_end.h).
#pragma once

namespace kestrel {

inline constexpr int kExitClean = 0;     // all done, nothing to report
inline constexpr int kExitProblems = 1;  // all done, and something reported
inline constexpr int kExitTrouble = 2;   // a bad command line, or a file not read or written

}  // namespace kestrel
