/*
 * Has no signal mask to change; construction merely zeroes the buffer.
 */
#include "platform/system/new_thread_signals.h"

namespace kestrel {

SignalsKeptFromNewThreads::SignalsKeptFromNewThreads() : saved_{} {}
SignalsKeptFromNewThreads::~SignalsKeptFromNewThreads() = default;

}  // namespace kestrel
