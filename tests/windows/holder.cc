/*
 * Starts a second copy of the test program to keep a file open, so that tests can meet a sharing
 * violation from a different process. The constructor connects two pipes to the child and blocks
 * until the child writes one "H" or its end of the pipe closes. The destructor closes the child's
 * input, which ends the child's read loop, and then waits for it to exit. main picks the role from
 * the command line before GoogleTest sees the arguments.
 */
#include "windows/holder.h"

#include <gtest/gtest.h>

// After windows.h (holder.h), which it builds on.
#include <shellapi.h>

#include "platform/files/wide_names.h"

namespace kestrel {

Holder::Holder(const std::string& path) {
  // All pipe ends start inheritable, and the parent's two are then excluded. Otherwise the child
  // would inherit a writer to its own input and never see it close.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_in = nullptr, child_out = nullptr, from_child = nullptr;
  if (!::CreatePipe(&child_in, &to_child_, &inherit, 0)) return;
  if (!::CreatePipe(&from_child, &child_out, &inherit, 0)) return;
  ::SetHandleInformation(to_child_, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(from_child, HANDLE_FLAG_INHERIT, 0);
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::u16string wide = WideFromDos(path);
  std::wstring command =
      L"\"" + std::wstring(self) + L"\" --hold \"" + std::wstring(wide.begin(), wide.end()) + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = child_in;
  start.hStdOutput = child_out;
  start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  // CreateProcessW may write to the command line, so it gets the string's own buffer, not a
  // constant.
  bool started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &start, &process_) != 0;
  ::CloseHandle(child_in);
  ::CloseHandle(child_out);
  char said = 0;
  DWORD got = 0;
  // If the child exits without writing, the read ends too, since the parent has closed its copy of
  // child_out, and holding_ stays false.
  holding_ = started && ::ReadFile(from_child, &said, 1, &got, nullptr) && got == 1 && said == 'H';
  ::CloseHandle(from_child);
}

Holder::~Holder() {
  // This must come before the wait, or the child would still be reading and the wait would run its
  // full ten seconds.
  if (to_child_ != nullptr) ::CloseHandle(to_child_);
  if (process_.hProcess != nullptr) {
    ::WaitForSingleObject(process_.hProcess, 10000);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
  }
}

int HoldFile(const wchar_t* path) {
  // Share mode 0 makes other opens for reading or writing fail until this handle is closed.
  HANDLE file = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD n = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "H", 1, &n, nullptr);
  char c;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &c, 1, &n, nullptr) && n > 0) {
  }
  ::CloseHandle(file);
  return 0;
}

}  // namespace kestrel

// GoogleTest's own main, unless started as the holder of a file.
int main(int argc, char** argv) {
  int wargc = 0;
  LPWSTR* wargv = ::CommandLineToArgvW(::GetCommandLineW(), &wargc);
  if (wargv != nullptr && wargc == 3 && std::wstring(wargv[1]) == L"--hold") {
    return kestrel::HoldFile(wargv[2]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
