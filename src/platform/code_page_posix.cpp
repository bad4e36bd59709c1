// CP932 <-> UTF-8 with the C library's iconv (one converter pair per thread) and the
// name escapes for what code page 932 cannot hold.
#include "platform/code_page_posix.h"

#include <iconv.h>

#include <cerrno>
#include <string_view>

#include "text/name_escape.h"
#include "text/sjis.h"

namespace bk::platform {

namespace {

constexpr char32_t kRawByteSurrogate = 0xDC00;  // + the byte, for bytes that are not UTF-8

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends all of `in` converted to `out`; false on an invalid or unconvertible sequence.
  bool append(std::string_view in, std::string& out) {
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

  bool convert(std::string_view in, std::string& out) {
    out.clear();
    return append(in, out);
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

// The code point of the well-formed UTF-8 character at `pos` and its length, or 0 for a
// byte that starts none (overlong forms and surrogates are not well-formed).
std::size_t read_utf8(std::string_view text, std::size_t pos, char32_t& code_point) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  std::size_t length;
  char32_t value;
  char32_t least;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[pos + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code_point = value;
  return length;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// ASCII that a CP932 name cannot hold as itself: the escape mark, and the backslash, which
// is a separator there and a name character here.
bool is_escaped_ascii(char c) { return c == text::kEscapeMark || c == '\\'; }

// Bytes below 0x80 are the same characters in both (0x5C and 0x7E included), so such a
// name needs no converter: most names are ASCII, and a run converts several per file.
bool is_plain_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || is_escaped_ascii(c)) return false;
  }
  return true;
}

// CP932 for one UTF-8 character when it converts there and back unchanged.
bool round_trip(std::string_view utf8, std::string& cp932) {
  std::string back;
  return to_cp932().convert(utf8, cp932) && to_utf8().convert(cp932, back) && back == utf8;
}

}  // namespace

std::string utf8_to_cp932(const std::string& utf8);

namespace {

// One name (no real backslash) that holds an escape.
bool escaped_name_to_utf8(std::string_view cp932, std::string& utf8) {
  std::string name;
  const bool walked = text::walk_escapes(
      cp932, [&](std::string_view run) { return to_utf8().append(run, name); },
      [&](char32_t c) {
        if (c >= kRawByteSurrogate + 0x80 && c <= kRawByteSurrogate + 0xFF) {
          name += static_cast<char>(c - kRawByteSurrogate);
          return true;
        }
        if (c >= 0xD800 && c <= 0xDFFF) return false;
        append_utf8(name, c);
        return true;
      });
  // Only the spelling utf8_to_cp932 writes names the file: "?u0041" is not "A", and an
  // escape of a character that CP932 holds would be a second name for one file.
  if (!walked || utf8_to_cp932(name) != cp932) return false;
  utf8 += name;
  return true;
}

}  // namespace

bool cp932_to_utf8(const std::string& cp932, std::string& utf8) {
  if (cp932.find(text::kEscapeMark) == std::string::npos) {
    if (is_plain_ascii(cp932)) {
      utf8 = cp932;
      return true;
    }
    return to_utf8().convert(cp932, utf8);
  }
  // Name by name: a real backslash stays a backslash, an escaped one is a name character.
  utf8.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text::next_backslash(cp932, start);
    const std::string_view name =
        std::string_view(cp932).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!escaped_name_to_utf8(name, utf8)) {
      utf8.clear();
      return false;
    }
    if (end == std::string::npos) return true;
    utf8 += '\\';
    start = end + 1;
  }
}

std::string utf8_to_cp932(const std::string& utf8) {
  if (is_plain_ascii(utf8)) return utf8;
  std::string whole;
  if (utf8.find(text::kEscapeMark) == std::string::npos && utf8.find('\\') == std::string::npos &&
      round_trip(utf8, whole)) {
    return whole;
  }
  std::string result;
  const std::string_view text(utf8);
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t n = read_utf8(text, i, c);
    if (n == 0) {
      text::append_escape(result, kRawByteSurrogate + static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    std::string converted;
    if (c < 0x80 && !is_escaped_ascii(static_cast<char>(c))) {
      result += static_cast<char>(c);
    } else if (c >= 0x80 && round_trip(text.substr(i, n), converted)) {
      result += converted;
    } else {
      text::append_escape(result, c);
    }
    i += n;
  }
  return result;
}

}  // namespace bk::platform
