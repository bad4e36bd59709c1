// Key equality through the platform's name comparison, and a hash that folds letter case.
#include "store/list_keys.h"

#include "platform/name_compare.h"

namespace bk::store {

namespace {

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

// Lead bytes of code page 932 (text/sjis.h), here inline: the hash runs over every line of
// large lists.
bool is_lead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0; }

unsigned char fold_single(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// The trail byte of the capital form of a double-byte letter of code page 932; others are
// their own.
unsigned char fold_trail(unsigned char lead, unsigned char trail) {
  if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) return trail - 0x21;  // ａ..ｚ
  if (lead == 0x83 && trail >= 0xBF && trail <= 0xD6) return trail - 0x20;  // α..ω
  if (lead == 0x84) {                                                        // а..я
    if (trail >= 0x70 && trail <= 0x7E) return trail - 0x30;
    if (trail >= 0x80 && trail <= 0x91) return trail - 0x31;
  }
  return trail;
}

}  // namespace

bool list_keys_equal(std::string_view a, std::string_view b) {
  return platform::paths_equal(a, b);
}

std::uint32_t list_key_hash(std::string_view key) {
  // A lead byte takes the next byte with it whatever it is: every letter is a possible
  // trail byte, so a letter after a lead byte is never folded by any name comparison.
  std::uint32_t hash = kFnvOffset;
  const std::size_t size = key.size();
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = static_cast<unsigned char>(key[i]);
    if (byte < 0x80) {
      hash = (hash ^ fold_single(byte)) * kFnvPrime;
    } else if (i + 1 < size && is_lead(byte)) {
      const unsigned char trail = static_cast<unsigned char>(key[i + 1]);
      hash = (hash ^ byte) * kFnvPrime;
      hash = (hash ^ fold_trail(byte, trail)) * kFnvPrime;
      ++i;
    } else {
      hash = (hash ^ byte) * kFnvPrime;
    }
  }
  return hash;
}

}  // namespace bk::store
