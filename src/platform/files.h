// Files and folders: attributes, listing, creation, deletion, whole-file reading and writing.
//
// Paths are code page 932 bytes as the system stores them: "E:\鏡\a.txt" with a drive
// letter, or relative to the current directory (the program folder), "BkList\ToDrive.txt".
// Write times are 100-ns ticks since 1601-01-01 UTC. Every operation that can fail returns
// false and leaves the Win32 error code in `error`; none throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_codes.h"

namespace bk::platform {

using FileTime = std::uint64_t;

struct FileInfo {
  bool is_folder = false;
  bool is_link = false;  // a reparse point (junction, symbolic link, mount point), not followed
  bool read_only = false;
  std::uint64_t size = 0;
  FileTime write_time = 0;
};

struct FolderEntry {
  std::string name;  // no path; never "." or ".."
  bool is_folder = false;
  bool is_link = false;  // a reparse point (junction, symbolic link, mount point), not followed
  std::uint64_t size = 0;
  FileTime write_time = 0;
};

// Attributes of a file or folder. A missing path fails with kErrorFileNotFound or
// kErrorPathNotFound.
bool file_info(const std::string& path, FileInfo& info, ErrorCode& error);

// True when `path` names an existing file or folder.
bool path_exists(const std::string& path);

// True when `path` names an existing folder.
bool folder_exists(const std::string& path);

// Creates every missing folder of `path` (which names a folder). Succeeds when the folder
// exists afterwards.
bool create_folder_path(const std::string& path, ErrorCode& error);

// Sets the last-write time of an existing file.
bool set_write_time(const std::string& path, FileTime time, ErrorCode& error);

// Sets or clears the read-only attribute of an existing file.
bool set_read_only(const std::string& path, bool read_only, ErrorCode& error);

// Deletes one file (a read-only file too).
bool delete_file(const std::string& path, ErrorCode& error);

// Deletes a folder with everything below it, for good (no recycle bin).
bool delete_tree(const std::string& path, ErrorCode& error);

// The entries of one folder, in no particular order.
bool list_folder(const std::string& path, std::vector<FolderEntry>& entries, ErrorCode& error);

// Copies `from` over `to`, replacing it; the template copy before a rewrite. The copy
// never takes a read-only (or hidden, system) attribute of `from`: it is written next.
bool copy_over(const std::string& from, const std::string& to, ErrorCode& error);

// Replaces `target` by `replacement` in one step (the replacement's name disappears);
// `target` need not exist. The replace is written through: when it returns, the new name is
// on the disk, not only in the system's cache. A read-only `target` is refused with
// kErrorAccessDenied, as Windows refuses it.
bool replace_file(const std::string& replacement, const std::string& target, ErrorCode& error);

// Renames a file or folder; fails when `to` exists.
bool rename_path(const std::string& from, const std::string& to, ErrorCode& error);

// Reads a whole file. Fails when it does not open.
bool read_file(const std::string& path, std::string& content, ErrorCode& error);

// True when the file at `path` holds exactly `content`: read a chunk at a time, never
// whole. False when it differs, or cannot be read (a folder, gone, locked).
bool file_holds(const std::string& path, std::string_view content);

// Writes `content` as the whole file (binary, created or truncated).
bool write_file(const std::string& path, std::string_view content, ErrorCode& error);

// As write_file, and the content is on the disk when it returns (the file's buffers are
// flushed), so that a replace that follows can never reach the disk before the data.
bool write_file_flushed(const std::string& path, std::string_view content, ErrorCode& error);

// Creates `path` as a new empty file. Fails when the name is taken (by a file or a folder),
// so two programs that pick the same name never share the file.
bool create_new_file(const std::string& path, ErrorCode& error);

// Appends `content` at the end of the file, creating it when missing.
bool append_file(const std::string& path, std::string_view content, ErrorCode& error);

}  // namespace bk::platform
