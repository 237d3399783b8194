#include "platform/system/posix_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/dos_error.h"
#include "platform/system/console_encoding.h"

namespace kestrel {
namespace {

// The first signal that asks the run to end; the run acts on it.
volatile sig_atomic_t g_interrupted = 0;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
static_assert(SIGHUP == kSignalHangUp && SIGINT == kSignalInterrupt && SIGQUIT == kSignalQuit &&
                  SIGTERM == kSignalTerminate,
              "the run's end signals are numbered as here");

extern "C" void NoteInterrupt(int signo) {
  if (g_interrupted == 0) g_interrupted = signo;
}

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signo : kEndSignals) sigaddset(&set, signo);
  return set;
}

void IgnoreSignal(int signo) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(signo, &ignore, nullptr);
}

// A terminal's settings are changed from its foreground only: a change from
// a background job would stop it (SIGTTOU).
bool InForeground(int fd) {
  pid_t group = ::tcgetpgrp(fd);
  return group != -1 && group == ::getpgrp();
}

int SetTerminal(int fd, const struct termios& t) {
  int r;
  do {
    r = ::tcsetattr(fd, TCSANOW, &t);
  } while (r != 0 && errno == EINTR);
  return r;
}

}  // namespace

std::optional<std::string> PosixEnvironment::Get(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

// A write cut short by a signal that ends the run is not made again: one
// blocked on a full pipe would else keep the run from ending.
uint16_t FdSink::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR && g_interrupted == 0) continue;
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
  utf8_ = ChooseConsoleEncoding(LocaleConsoleFacts(env)).TakesUtf8();
}

int PosixConsole::Columns() {
  struct winsize size = {};
  if (!terminal_ || ::ioctl(fd_, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void PosixConsole::QuietControlEcho() {
  struct termios t;
  if (!terminal_ || !InForeground(fd_) || ::tcgetattr(fd_, &t) != 0) return;
  saved_termios_ = t;
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOCTL);
  if (SetTerminal(fd_, t) == 0) saved_ = true;
}

// The settings go back even when the run has been moved to the background
// since (Ctrl-Z, bg): SIGTTOU is ignored for the change, which then cannot
// stop it.
void PosixConsole::RestoreControlEcho() {
  if (!saved_) return;
  struct sigaction ignore = {}, old;
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGTTOU, &ignore, &old);
  (void)SetTerminal(fd_, saved_termios_);
  ::sigaction(SIGTTOU, &old, nullptr);
  saved_ = false;
}

// SIGPIPE and SIGXFSZ are ignored for good: a broken pipe or a file-size
// limit fails the write with its error, which the run reports, also for the
// run-time error line written after the exit steps.
void PosixInterrupts::Install() {
  struct sigaction sa = {};
  sa.sa_handler = NoteInterrupt;
  sa.sa_mask = EndSignalSet();
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the run notices
  for (int signo : kEndSignals) ::sigaction(signo, &sa, nullptr);
  IgnoreSignal(SIGPIPE);
  IgnoreSignal(SIGXFSZ);
}

// The run's handlers stay until the process ends, which comes next: a
// signal from now on neither kills the process nor changes the end that the
// run has decided; it only cuts short a write that is blocked (the run-time
// error line on a full pipe), so that the process can still be ended.
void PosixInterrupts::Restore() {}

PosixInterrupts::PosixInterrupts() { flag_ = Flag(); }

const volatile std::sig_atomic_t* PosixInterrupts::Flag() { return &g_interrupted; }

bool PosixInterrupts::Pending() { return g_interrupted != 0; }

int PosixInterrupts::Signal() { return g_interrupted; }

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
