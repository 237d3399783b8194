// resources_check PROGRAM.exe: prints what Windows reads of a program's
// resources, one "name: value" line each: the version resource's fixed file
// version and its FileVersion, ProductVersion, OriginalFilename and
// LegalCopyright strings, and the application manifest (RT_MANIFEST 1) on
// the last lines. Exit code 1 when a resource is missing.
#include <windows.h>
// After windows.h, which it builds on.
#include <winver.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (const wchar_t* p = text; *p != L'\0'; ++p)
    out.push_back(*p < 128 ? static_cast<char>(*p) : '?');
  return out;
}

bool PrintVersion(const wchar_t* exe) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exe, &ignored);
  if (size == 0) return false;
  std::vector<unsigned char> info(size);
  if (!::GetFileVersionInfoW(exe, 0, size, info.data())) return false;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (!::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) ||
      fixed == nullptr || fixed->dwSignature != 0xFEEF04BD) {
    return false;
  }
  std::printf("fixed: %u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
              unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
              unsigned{LOWORD(fixed->dwFileVersionLS)});
  for (const wchar_t* name :
       {L"FileVersion", L"ProductVersion", L"OriginalFilename", L"LegalCopyright"}) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    wchar_t* value = nullptr;
    if (!::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &len) ||
        value == nullptr) {
      return false;
    }
    std::printf("%s: %s\n", Narrow(name).c_str(), Narrow(value).c_str());
  }
  return true;
}

bool PrintManifest(const wchar_t* exe) {
  HMODULE module = ::LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (bytes == nullptr) return false;
  std::printf("manifest:\n");
  std::fwrite(bytes, 1, ::SizeofResource(module, found), stdout);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resources_check PROGRAM.exe\n");
    return 2;
  }
  const bool version = PrintVersion(argv[1]);
  if (!version) std::printf("no version resource\n");
  const bool manifest = PrintManifest(argv[1]);
  if (!manifest) std::printf("no manifest\n");
  return version && manifest ? 0 : 1;
}
