#include "platform/system/posix_system.h"

#include <fcntl.h>
#include <pthread.h>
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

// The handling it had goes to *old where that is given.
void IgnoreSignal(int signo, struct sigaction* old = nullptr) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(signo, &ignore, old);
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

// Whether `signo` is ignored: before the run installs its handlers, as it
// was when the process started.
bool IgnoredAtStart(int signo) {
  struct sigaction old = {};
  return ::sigaction(signo, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

// The terminal while the run holds its echo off, shared with the SIGCONT
// handler: the settings to restore and those the run set.
volatile sig_atomic_t g_terminal_fd = -1;
volatile sig_atomic_t g_quiet = 0;
struct termios g_given_back = {};
struct termios g_quieted = {};

bool SameSettings(const struct termios& a, const struct termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
      a.c_lflag != b.c_lflag) {
    return false;
  }
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return true;
}

// Turns the echo off where the run is in the terminal's foreground, unless
// it is off by the run's own doing: settings that changed since (a shell
// restores its own when a job stops) are the ones to restore at the
// end. Only calls that a signal handler may make.
void QuietIfForeground() {
  const int fd = g_terminal_fd;
  struct termios now;
  if (fd < 0 || !InForeground(fd) || ::tcgetattr(fd, &now) != 0) return;
  if (g_quiet != 0 && SameSettings(now, g_quieted)) return;
  struct termios quiet = now;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOCTL);
  if (SetTerminal(fd, quiet) != 0) return;
  g_given_back = now;
  if (::tcgetattr(fd, &g_quieted) != 0) g_quieted = quiet;
  g_quiet = 1;
}

// A run resumed in the foreground (fg) takes the terminal again.
extern "C" void OnContinue(int) {
  const int saved_errno = errno;
  QuietIfForeground();
  errno = saved_errno;
}

// SIGCONT kept off the handler while the main line reads or changes what
// it shares with it.
class ContinueHeld {
 public:
  ContinueHeld() {
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    pthread_sigmask(SIG_BLOCK, &cont, &old_);
  }
  ~ContinueHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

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
      reader_gone_ = reader_gone_ || ReaderGoneErrno(errno);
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
  if (!terminal_) return;
  {
    ContinueHeld held;
    g_terminal_fd = fd_;
    QuietIfForeground();
  }
  if (IgnoredAtStart(SIGCONT)) return;
  struct sigaction sa = {};
  sa.sa_handler = OnContinue;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGCONT, &sa, nullptr);
}

// The settings go back only from the terminal's foreground: a run that was
// moved to the background (Ctrl-Z, bg) would else write them over what the
// foreground has set since. SIGTTOU is ignored for the change, so that a
// move in between cannot stop the run at its end.
void PosixConsole::RestoreControlEcho() {
  ContinueHeld held;
  if (g_terminal_fd < 0) return;
  if (g_quiet != 0 && InForeground(fd_)) {
    struct sigaction old;
    IgnoreSignal(SIGTTOU, &old);
    (void)SetTerminal(fd_, g_given_back);
    ::sigaction(SIGTTOU, &old, nullptr);
  }
  g_quiet = 0;
  g_terminal_fd = -1;
}

// SIGPIPE and SIGXFSZ are ignored for good: a broken pipe or a file-size
// limit fails the write with its error, which the run reports, also for the
// run-time error line written after the exit steps.
void PosixInterrupts::Install() {
  struct sigaction sa = {};
  sa.sa_handler = NoteInterrupt;
  sa.sa_mask = EndSignalSet();
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the run notices
  // A signal ignored when the run started stays ignored, as POSIX programs
  // leave it: nohup's SIGHUP, the SIGINT and SIGQUIT of a script's
  // background job.
  for (int signo : kEndSignals) {
    if (!IgnoredAtStart(signo)) ::sigaction(signo, &sa, nullptr);
  }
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
