// CRC-32 through a 256-entry table.
#include "store/crc32.h"

#include <array>

namespace bk::store {

namespace {

// Computes the checksum bytewise: each table entry holds the result of eight bit steps, so the
// update loop needs one lookup per byte.
constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> make_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = make_table();

}  // namespace

std::uint32_t crc32_update(std::uint32_t crc, std::string_view bytes) {
  // Undoes the previous call's final complement, so calls chain; a crc of 0 becomes the initial
  // 0xFFFFFFFF, and empty input returns crc unchanged.
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (const char byte : bytes) {
    c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t crc32(std::string_view bytes) { return crc32_update(0, bytes); }

}  // namespace bk::store
