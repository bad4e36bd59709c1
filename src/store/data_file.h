// Whole-file rewrites of the data files, so that a crash, a power cut or a full disk mid-write
// leaves the previous file whole.
//
// The new content goes to a temporary file in the target's folder (after the template copy
// onto that file, which keeps the template's attributes on every rewritten file), is flushed
// to the disk, and then replaces the target in one write-through step. On failure the target
// is untouched, the temporary file is removed and the result says so.
//
// The temporary file is created new (never one that another program is writing) under a
// name of fixed length, "~bk" and four hexadecimal digits (kRewriteTemporaryNameFormat), no
// longer than any file the suite rewrites: a file whose name could be written can always be
// rewritten, however close its path is to the limit. A power cut between the creation and the
// replace can leave such a file behind; later rewrites pass over it.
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
