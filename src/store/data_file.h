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
// rewritten, however close its path is to the limit. The rewrite holds its temporary file
// (platform/held_file.h) from the creation to the replace. A crash or a power cut between
// the two can leave such a file behind; the next rewrite in that folder (and the
// registration reset) removes every one that no running program holds.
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

// True for a name of the rewrite temporaries: "~bk" and four digits 0-9 A-F.
bool is_rewrite_temporary_name(std::string_view name);

// Deletes the rewrite temporaries in `folder` ("BkList", "BkList\\" or "" for the current
// folder) that no running program holds: files left by rewrites that a crash, a kill or a
// power cut interrupted. Folders, links, read-only files and other names are left alone.
// Returns how many went. Cannot fail (a folder that cannot be listed removes nothing).
int remove_stale_temporaries(const std::string& folder);

}  // namespace bk::store
