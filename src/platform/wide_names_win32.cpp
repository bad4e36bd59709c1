// CP932 with escapes <-> UTF-16 at the boundary of the W functions, and the \\?\ form of
// long paths.
#include "platform/wide_names_win32.h"

#include <windows.h>

#include "text/name_escape.h"

namespace bk::platform {

namespace {

constexpr UINT kCodePage = 932;
constexpr std::size_t kLongPathUnits = 248;
constexpr std::size_t kMaxPathUnits = 32767;
constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool is_plain_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == text::kEscapeMark) return false;
  }
  return true;
}

bool is_plain_ascii(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c >= 0x80 || c == static_cast<wchar_t>(text::kEscapeMark)) return false;
  }
  return true;
}

// Appends the UTF-16 of CP932 bytes; false on a byte sequence that is not code page 932.
// One call: a CP932 character has one or two bytes and is one unit, so the bytes' count is
// room enough.
bool append_wide(std::string_view cp932, std::wstring& wide) {
  if (cp932.empty()) return true;
  const int in = static_cast<int>(cp932.size());
  const std::size_t at = wide.size();
  wide.resize(at + cp932.size());
  const int length =
      MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data(), in, wide.data() + at, in);
  wide.resize(at + static_cast<std::size_t>(length > 0 ? length : 0));
  return length > 0;
}

// CP932 for UTF-16 when it converts without best fit and default character and back to the
// same units. One call each way: a unit gives at most two bytes.
bool exact_cp932(std::wstring_view wide, std::string& cp932) {
  cp932.clear();
  if (wide.empty()) return true;
  const int in = static_cast<int>(wide.size());
  cp932.resize(wide.size() * 2);
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), in,
                                         cp932.data(), static_cast<int>(cp932.size()), nullptr,
                                         &used_default);
  if (length <= 0 || used_default) return false;
  cp932.resize(static_cast<std::size_t>(length));
  std::wstring back;
  return append_wide(cp932, back) && back == wide;
}

void append_code_point(std::wstring& wide, char32_t c) {
  if (c <= 0xFFFF) {
    wide += static_cast<wchar_t>(c);
  } else {
    c -= 0x10000;
    wide += static_cast<wchar_t>(0xD800 + (c >> 10));
    wide += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
  }
}

bool is_drive_absolute(const std::wstring& wide) {
  return wide.size() >= 3 && wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/') &&
         ((wide[0] >= L'A' && wide[0] <= L'Z') || (wide[0] >= L'a' && wide[0] <= L'z'));
}

bool has_device_prefix(const std::wstring& wide) {
  return wide.size() >= 4 && wide[0] == L'\\' && wide[1] == L'\\' &&
         (wide[2] == L'?' || wide[2] == L'.') && wide[3] == L'\\';
}

bool full_path(const std::wstring& wide, std::wstring& full, ErrorCode& error) {
  DWORD size = static_cast<DWORD>(wide.size() + MAX_PATH);
  for (;;) {
    full.assign(size, L'\0');
    const DWORD n = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (n == 0) {
      error = GetLastError();
      return false;
    }
    if (n < size) {
      full.resize(n);
      return true;
    }
    size = n + 1;
  }
}

}  // namespace

bool to_wide(std::string_view cp932, std::wstring& wide) {
  wide.clear();
  if (cp932.find(text::kEscapeMark) == std::string_view::npos) {
    if (is_plain_ascii(cp932)) {
      wide.assign(cp932.begin(), cp932.end());
      return true;
    }
    if (append_wide(cp932, wide)) return true;
    wide.clear();
    return false;
  }
  const bool walked = text::walk_escapes(
      cp932, [&](std::string_view run) { return append_wide(run, wide); },
      [&](char32_t c) {
        append_code_point(wide, c);
        return true;
      });
  // Only the spelling from_wide writes names the file: an escape of "\" or ":" would reach
  // another folder or a stream, and a second spelling of one name would be a second line.
  if (!walked || from_wide(wide) != cp932) {
    wide.clear();
    return false;
  }
  return true;
}

std::string from_wide(std::wstring_view wide) {
  if (is_plain_ascii(wide)) return std::string(wide.begin(), wide.end());
  std::string whole;
  if (wide.find(static_cast<wchar_t>(text::kEscapeMark)) == std::wstring_view::npos &&
      exact_cp932(wide, whole)) {
    return whole;
  }
  std::string result;
  std::string one;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t unit = wide[i];
    if (unit < 0x80 && unit != static_cast<char32_t>(text::kEscapeMark)) {
      result += static_cast<char>(unit);
    } else if (text::is_high_surrogate(unit) && i + 1 < wide.size() &&
               text::is_low_surrogate(wide[i + 1])) {
      text::append_escape(result, 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0x80 && !text::is_high_surrogate(unit) && !text::is_low_surrogate(unit) &&
               exact_cp932(wide.substr(i, 1), one)) {
      result += one;
    } else {
      text::append_escape(result, unit);
    }
  }
  return result;
}

std::wstring to_wide_for_display(std::string_view cp932) {
  std::wstring wide;
  if (to_wide(cp932, wide)) return wide;
  const int in = static_cast<int>(cp932.size());
  const int length = MultiByteToWideChar(kCodePage, 0, cp932.data(), in, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(kCodePage, 0, cp932.data(), in, wide.data(), length);
  return wide;
}

bool to_long_form(const std::wstring& wide, std::wstring& long_form, ErrorCode& error) {
  if (has_device_prefix(wide)) {
    long_form = wide;
    error = kErrorSuccess;
    return true;
  }
  std::wstring full;
  if (!full_path(wide, full, error)) return false;
  if (full.size() >= 2 && full[0] == L'\\' && full[1] == L'\\') {
    long_form = kLongUncPrefix + full.substr(2);
  } else {
    long_form = kLongPrefix + full;
  }
  if (long_form.size() > kMaxPathUnits) {
    error = kErrorFilenameTooLong;
    return false;
  }
  error = kErrorSuccess;
  return true;
}

bool to_wide_path(std::string_view path, std::wstring& wide, ErrorCode& error) {
  if (!to_wide(path, wide)) {
    error = kErrorInvalidName;
    return false;
  }
  error = kErrorSuccess;
  // Short paths go as they are, so the system treats them exactly as before.
  if (wide.empty() || has_device_prefix(wide) || (wide.size() < kLongPathUnits && is_drive_absolute(wide))) {
    return true;
  }
  std::wstring full;
  if (!full_path(wide, full, error)) return false;
  if (full.size() < kLongPathUnits) return true;
  std::wstring long_form;
  if (!to_long_form(full, long_form, error)) return false;
  wide = std::move(long_form);
  return true;
}

}  // namespace bk::platform
