// CP932 <-> UTF-8 with the C library's iconv, one converter pair per thread.
#include "platform/code_page_posix.h"

#include <iconv.h>

#include <cerrno>

namespace bk::platform {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; false on an invalid or unconvertible sequence.
  bool convert(const std::string& in, std::string& out) {
    out.clear();
    if (handle_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char buffer[256];
    while (in_left > 0) {
      char* out_ptr = buffer;
      std::size_t out_left = sizeof buffer;
      const std::size_t rc = iconv(handle_, &in_ptr, &in_left, &out_ptr, &out_left);
      out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

Converter& to_utf8() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& to_cp932() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

std::size_t utf8_char_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// CP932 for one UTF-8 character when it converts there and back unchanged.
bool round_trip(const std::string& utf8, std::string& cp932) {
  std::string back;
  return to_cp932().convert(utf8, cp932) && to_utf8().convert(cp932, back) && back == utf8;
}

// Bytes below 0x80 are the same characters in both (0x5C and 0x7E included), so such a
// name needs no converter: most names are ASCII, and a run converts several per file.
bool is_ascii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool cp932_to_utf8(const std::string& cp932, std::string& utf8) {
  if (is_ascii(cp932)) {
    utf8 = cp932;
    return true;
  }
  return to_utf8().convert(cp932, utf8);
}

std::string utf8_to_cp932(const std::string& utf8) {
  if (is_ascii(utf8) && utf8.find('\\') == std::string::npos) return utf8;
  std::string whole;
  if (utf8.find('\\') == std::string::npos && round_trip(utf8, whole)) return whole;
  std::string result;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = utf8_char_length(static_cast<unsigned char>(utf8[i]));
    if (i + n > utf8.size()) n = utf8.size() - i;
    const std::string one = utf8.substr(i, n);
    std::string converted;
    // A native backslash would read as a separator once the name is CP932.
    if (one != "\\" && round_trip(one, converted)) {
      result += converted;
    } else {
      result += '?';
    }
    i += n;
  }
  return result;
}

}  // namespace bk::platform
