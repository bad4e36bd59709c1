// Copying one file with progress reports and a cancel flag.
//
// The copy is done in chunks by the layer itself (the system copy of some platforms never
// reports progress nor honours the flag), so the contract is the same everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

// Called on the copying thread before the first chunk and after each chunk, with the size
// of the source and the bytes written so far. It may set the cancel flag.
using CopyProgress = std::function<void(std::uint64_t total_bytes, std::uint64_t transferred_bytes)>;

// Copies `from` to `to`, replacing an existing `to`, then gives the copy the source's
// attributes and last-write time. When `*cancel` becomes true (checked after every
// progress call) the copy stops, the partial file is removed and the error is
// kErrorRequestAborted. On any failure no partial `to` is left behind.
bool copy_file(const std::string& from, const std::string& to, const CopyProgress& progress,
               bool* cancel, ErrorCode& error);

}  // namespace bk::platform
