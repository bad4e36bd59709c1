// What a Windows test needs to reach the Linux side of Wine: whether it runs there, the Unix
// name of a Windows path, and UTF-8 (the Unix names) as UTF-16 for a command line.
#pragma once

#include <windows.h>

#include <string>

namespace bktest {

inline bool under_wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The Unix name of a Windows path under Wine ("" elsewhere).
inline std::string unix_name(const std::wstring& path) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto get = reinterpret_cast<UnixName>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  if (get == nullptr) return std::string();
  char* name = get(path.c_str());
  if (name == nullptr) return std::string();
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

inline std::wstring from_utf8(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

}  // namespace bktest
