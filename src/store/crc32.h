// CRC-32 of byte strings: the common reflected CRC-32 (polynomial 0xEDB88320, initial value
// and final complement 0xFFFFFFFF), as zlib and PNG compute it.
#pragma once

#include <cstdint>
#include <string_view>

namespace bk::store {

// CRC-32 of `bytes`; "123456789" gives 0xCBF43926. The table is built at compile time, so
// there is nothing to set up at start-up.
std::uint32_t crc32(std::string_view bytes);

// Continues a CRC-32 over more bytes: crc32_update(crc32(a), b) == crc32(a + b); start with
// crc32_update(0, bytes) == crc32(bytes).
std::uint32_t crc32_update(std::uint32_t crc, std::string_view bytes);

}  // namespace bk::store
