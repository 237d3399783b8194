#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include "platform/files/wide_names.h"
#include "platform/files/win_file_system.h"
#include "platform/system/real_platform.h"
#include "platform/system/win_system.h"

namespace kestrel {

struct RealPlatform::Parts {
  Parts()
      : console(STD_ERROR_HANDLE), std_out(STD_OUTPUT_HANDLE), platform{files,      env,
                                                                        console,    std_out,
                                                                        interrupts, clock,
                                                                        memory} {}

  WinFileSystem files;
  WinEnvironment env;
  WinConsole console;
  HandleSink std_out;
  WinInterrupts interrupts;
  PerformanceClock clock;
  ProcessHeap memory;
  Platform platform;
};

namespace {

// A standard stream that the process was started without gets the null
// device, as a closed one gets /dev/null on Linux: the run then writes to
// nowhere instead of failing on its first line.
void FillMissingStandardStreams() {
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE h = ::GetStdHandle(which);
    if (h != nullptr && h != INVALID_HANDLE_VALUE) {
      ::SetLastError(NO_ERROR);
      if (::GetFileType(h) != FILE_TYPE_UNKNOWN || ::GetLastError() == NO_ERROR) continue;
    }
    HANDLE null_device =
        ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (null_device != INVALID_HANDLE_VALUE) ::SetStdHandle(which, null_device);
  }
}

}  // namespace

RealPlatform::RealPlatform() {
  // Device errors fail the call at once; the system asks nobody anything.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  FillMissingStandardStreams();
  parts_ = std::make_unique<Parts>();
}

RealPlatform::~RealPlatform() = default;

Platform& RealPlatform::get() { return parts_->platform; }

// As on Linux: a stream the process was started without gets the null
// device first, so that no file the run opens takes its place. Written in
// the encoding of standard error: the console's code page decides both.
std::unique_ptr<ConsoleDevice> StandardOutputConsole(Environment&) {
  FillMissingStandardStreams();
  return std::make_unique<WinConsole>(STD_OUTPUT_HANDLE);
}

// From the command line as the system keeps it, in UTF-16: the bytes that
// argv holds are of the ANSI code page, not of the run's. A character
// outside code page 437 cannot be part of a DOS name; it becomes "?", which
// no Windows name holds either.
std::vector<std::string> RealPlatform::Arguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    std::u16string arg;
    for (const wchar_t* p = wide[i]; *p != L'\0'; ++p) arg.push_back(static_cast<char16_t>(*p));
    std::string dos;
    if (!DosFromWide(arg, &dos)) {
      dos.clear();
      for (char16_t unit : arg) {
        std::string one;
        dos += DosFromWide(std::u16string(1, unit), &one) ? one : "?";
      }
    }
    args.push_back(dos);
  }
  ::LocalFree(wide);
  return args;
}

}  // namespace kestrel
