#include "platform/system/win_system.h"

#include <string>

#include "platform/files/wide_names.h"
#include "platform/files/win_error.h"
#include "platform/files/win_write_all.h"

namespace kestrel {
namespace {

// The first event that ends the run, as the signal Linux would give (SIGINT
// for both Ctrl-C and Ctrl-Break: the run ends the same way for either).
volatile std::sig_atomic_t g_interrupted = 0;
HANDLE g_run_thread = nullptr;

// Runs on a thread of its own that the system starts for the event. A call
// that the run's thread is blocked in (a read from a pipe) is cancelled, so
// that the run notices at once, as a signal does it on Linux.
BOOL WINAPI NoteInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (g_interrupted == 0) g_interrupted = kSignalInterrupt;
  if (g_run_thread != nullptr) ::CancelSynchronousIo(g_run_thread);
  return TRUE;
}

std::wstring Utf16FromUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  int n =
      ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) {
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  }
  return wide;
}

// The bytes of `wide` in `code_page`, "?" for a character it lacks: no
// best fit, which would show a character as another one. The few code
// pages that take no flags get none.
std::string CodePageFromUtf16(const std::wstring& wide, unsigned code_page) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  int n = ::WideCharToMultiByte(code_page, flags, wide.data(), size, nullptr, 0, "?", nullptr);
  if (n <= 0 && ::GetLastError() == ERROR_INVALID_FLAGS) {
    flags = 0;
    n = ::WideCharToMultiByte(code_page, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  }
  std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) {
    ::WideCharToMultiByte(code_page, flags, wide.data(), size, bytes.data(), n,
                          flags == 0 ? nullptr : "?", nullptr);
  }
  return bytes;
}

// Whether `code_page` holds every line, corner and shade glyph of code page
// 437: each comes back from the code page's bytes as itself (a best fit,
// such as "=" for a double line, does not).
bool HoldsLineGlyphs(unsigned code_page) {
  const std::wstring glyphs =
      L"\u2500\u2502\u250C\u2510\u2514\u2518\u251C\u2524\u252C\u2534"
      L"\u253C\u2550\u2551\u2554\u2557\u255A\u255D\u2591\u2592\u2593"
      L"\u2588\u2580\u2584";
  const std::string bytes = CodePageFromUtf16(glyphs, code_page);
  const int size = static_cast<int>(bytes.size());
  std::wstring back(glyphs.size(), L'\0');
  const int n = ::MultiByteToWideChar(code_page, 0, bytes.data(), size, back.data(),
                                      static_cast<int>(back.size()));
  return n == static_cast<int>(glyphs.size()) && back == glyphs;
}

}  // namespace

std::optional<std::string> WinEnvironment::Get(const char* name) {
  std::u16string wname = WideFromDos(name);
  std::wstring key(wname.begin(), wname.end());
  DWORD size = ::GetEnvironmentVariableW(key.c_str(), nullptr, 0);
  if (size == 0) {
    if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(size, L'\0');
  DWORD len = ::GetEnvironmentVariableW(key.c_str(), value.data(), size);
  value.resize(len < size ? len : 0);
  std::string dos;
  // A value outside code page 437 is no value that the run reads.
  if (!DosFromWide(std::u16string(value.begin(), value.end()), &dos)) return std::string("?");
  return dos;
}

std::optional<int> WinEnvironment::SystemCountry() {
  wchar_t code[8] = {};
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTCOUNTRY, code, 8) <= 0 &&
      ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ICOUNTRY, code, 8) <= 0) {
    return 0;  // no source: the code is 0
  }
  int value = 0;
  for (const wchar_t* p = code; *p >= L'0' && *p <= L'9'; ++p) value = value * 10 + (*p - L'0');
  return value;
}

uint16_t HandleSink::Write(std::string_view bytes) {
  HANDLE h = ::GetStdHandle(std_handle_);
  // A process started without the stream writes to nowhere, as a closed
  // stream on Linux is given /dev/null.
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return 0;
  std::size_t done = 0;
  return WriteAll(
      bytes.size(), 0x10000, kDiskWriteError, &done,
      [&](std::size_t at, DWORD n, DWORD* w) {
        return ::WriteFile(h, bytes.data() + at, n, w, nullptr) != 0;
      },
      [this](DWORD err) -> uint16_t {
        // A stream closed before the start goes nowhere.
        if (err == ERROR_INVALID_HANDLE) return 0;
        reader_gone_ = reader_gone_ || ReaderGoneWin32(err);
        return DosErrorFromWin32(err, IoKind::kWrite);
      });
}

WinConsole::WinConsole(DWORD std_handle) : pipe_(std_handle), handle_(::GetStdHandle(std_handle)) {
  DWORD mode = 0;
  console_ =
      handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle_, &mode);
  if (console_) {
    // The screen form needs the console to take escape sequences; asked
    // once here, and restored at once (the run sets it in QuietControlEcho).
    terminal_ = ::SetConsoleMode(handle_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    if (terminal_) ::SetConsoleMode(handle_, mode);
  }
  ConsoleFacts facts;
  facts.wide_console = console_;
  // Redirected, the text is for the console the process runs in (type
  // kestrel.log); without one, for the programs of the desktop. The code
  // page alone decides, for every stream of every program: the locale
  // variables are not read.
  const UINT console_page = ::GetConsoleOutputCP();
  facts.code_page = console_page != 0 ? console_page : ::GetACP();
  encoding_ = ChooseConsoleEncoding(facts);
  utf8_ = encoding_.TakesUtf8();
  line_glyphs_ =
      encoding_.form != ConsoleEncoding::Form::kCodePage || HoldsLineGlyphs(encoding_.code_page);
}

uint16_t WinConsole::Write(std::string_view bytes) {
  if (!console_) {
    if (encoding_.form != ConsoleEncoding::Form::kCodePage) return pipe_.Write(bytes);
    return pipe_.Write(CodePageFromUtf16(Utf16FromUtf8(bytes), encoding_.code_page));
  }
  std::wstring wide = Utf16FromUtf8(bytes);
  std::size_t done = 0;
  return WriteAll(
      wide.size(), 0x4000, kDeviceWriteFault, &done,
      [&](std::size_t at, DWORD n, DWORD* w) {
        return ::WriteConsoleW(handle_, wide.data() + at, n, w, nullptr) != 0;
      },
      [](DWORD err) { return DosErrorFromWin32(err, IoKind::kWrite); });
}

int WinConsole::Columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!console_ || !::GetConsoleScreenBufferInfo(handle_, &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

void WinConsole::QuietControlEcho() {
  DWORD mode = 0;
  if (!terminal_ || !::GetConsoleMode(handle_, &mode)) return;
  saved_mode_ = mode;
  mode_saved_ = true;
  ::SetConsoleMode(handle_, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void WinConsole::RestoreControlEcho() {
  if (!mode_saved_) return;
  ::SetConsoleMode(handle_, saved_mode_);
  mode_saved_ = false;
}

WinInterrupts::WinInterrupts() { flag_ = &g_interrupted; }

void WinInterrupts::Install() {
  HANDLE self = nullptr;
  if (::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self,
                        0, FALSE, DUPLICATE_SAME_ACCESS)) {
    g_run_thread = self;
  }
  ::SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

// The handler and the run thread's handle stay until the process ends,
// which comes next: Ctrl-C from now on neither kills the process nor
// changes the end that the run has decided; it only cuts short a write that
// is blocked (the run-time error line on a full pipe), so that the process
// can still be ended.
void WinInterrupts::Restore() {}

bool WinInterrupts::Pending() { return g_interrupted != 0; }

int WinInterrupts::Signal() { return g_interrupted; }

uint64_t PerformanceClock::NowMicros() {
  LARGE_INTEGER now{}, freq{};
  ::QueryPerformanceCounter(&now);
  ::QueryPerformanceFrequency(&freq);
  auto ticks = static_cast<uint64_t>(now.QuadPart);
  auto per_second = static_cast<uint64_t>(freq.QuadPart > 0 ? freq.QuadPart : 1);
  return ticks / per_second * 1000000u + ticks % per_second * 1000000u / per_second;
}

void* ProcessHeap::Allocate(std::size_t bytes) { return ::HeapAlloc(::GetProcessHeap(), 0, bytes); }
void ProcessHeap::Free(void* block) {
  if (block != nullptr) ::HeapFree(::GetProcessHeap(), 0, block);
}

}  // namespace kestrel
