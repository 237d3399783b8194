#include "platform/system/posix_system.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/dos_error.h"
#include "platform/system/locale_env.h"

namespace kestrel {
namespace {

volatile sig_atomic_t g_interrupted = 0;
struct sigaction g_old_int;

extern "C" void NoteInterrupt(int) { g_interrupted = 1; }

}  // namespace

std::optional<std::string> PosixEnvironment::Get(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

uint16_t FdSink::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno, IoKind::kWrite);
    }
    if (r == 0) return kDiskWriteError;
    done += static_cast<std::size_t>(r);
  }
  return 0;
}

PosixConsole::PosixConsole(int fd, Environment& env) : sink_(fd), fd_(fd) {
  std::optional<std::string> term = env.Get("TERM");
  terminal_ = ::isatty(fd) == 1 && term && !term->empty() && *term != "dumb";
  utf8_ = LocaleIsUtf8(env);
}

void PosixConsole::QuietControlEcho() {
  struct termios t;
  if (!terminal_ || ::tcgetattr(fd_, &t) != 0) return;
  saved_lflag_ = static_cast<unsigned>(t.c_lflag);
  echo_saved_ = true;
  t.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
  ::tcsetattr(fd_, TCSANOW, &t);
}

void PosixConsole::RestoreControlEcho() {
  struct termios t;
  if (!echo_saved_ || ::tcgetattr(fd_, &t) != 0) return;
  t.c_lflag = static_cast<tcflag_t>(saved_lflag_);
  ::tcsetattr(fd_, TCSANOW, &t);
  echo_saved_ = false;
}

void PosixInterrupts::Install() {
  struct sigaction sa = {};
  sa.sa_handler = NoteInterrupt;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the run notices
  ::sigaction(SIGINT, &sa, &g_old_int);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

// SIGPIPE stays ignored: the run-time error line is written after the exit
// steps, and a broken standard output must end the run with its code.
void PosixInterrupts::Restore() { ::sigaction(SIGINT, &g_old_int, nullptr); }

PosixInterrupts::PosixInterrupts() { flag_ = Flag(); }

const volatile std::sig_atomic_t* PosixInterrupts::Flag() { return &g_interrupted; }

bool PosixInterrupts::Pending() { return g_interrupted != 0; }

uint64_t MonotonicClock::NowMicros() {
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void* HeapMemory::Allocate(std::size_t bytes) { return std::malloc(bytes); }
void HeapMemory::Free(void* block) { std::free(block); }

void FillClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int null_fd = ::open("/dev/null", O_RDWR);
    if (null_fd >= 0 && null_fd != fd) {
      ::dup2(null_fd, fd);
      ::close(null_fd);
    }
  }
}

}  // namespace kestrel
