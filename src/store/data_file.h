// Whole-file rewrites of the data files, so that a crash or a full disk mid-write leaves the
// previous file whole.
//
// The new content goes to "<target>.new" (after the template copy onto that file, which
// keeps the template's attributes on every rewritten file) and then replaces the target in
// one step. On failure the target is untouched, the ".new" file is removed and the result
// says so.
#pragma once

#include <string>
#include <string_view>

#include "platform/error_codes.h"

namespace bk::store {

// Rewrite with the template copy first (list files, destination table, reports, temporary
// line files, the layout file in the layout reset tool).
bool rewrite_data_file(const std::string& path, std::string_view content,
                       platform::ErrorCode& error);

// Rewrite without the template copy (the layout file written by the main program and the
// power-off runner, the folder list of a scan).
bool rewrite_plain_file(const std::string& path, std::string_view content,
                        platform::ErrorCode& error);

}  // namespace bk::store
