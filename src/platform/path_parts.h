// Splitting code page 932 paths into the parts both platform layers need.
#pragma once

#include <string>
#include <vector>

namespace bk::platform {

// True when `path` is a bare drive ("E:" or "E:\").
bool is_drive_root(const std::string& path);

// Every folder of `path` from the outermost down to `path` itself, each without a trailing
// backslash, leaving out the drive root: "E:\表\ソ\" gives "E:\表", "E:\表\ソ".
std::vector<std::string> folder_path_prefixes(const std::string& path);

// True when `path` names one folder (or file) that a delete of a whole tree may take: not
// empty, not a drive or share root (with '\' or '/'), no part made of dots and spaces
// only ("." ".." "..."), which Windows reads as the folder itself or its parent, so
// "E:\鏡\.." is the drive, and no part that ends in a lone lead byte.
bool names_deletable_tree(const std::string& path);

// `folder` and `name` joined by exactly one backslash.
std::string join_path(const std::string& folder, const std::string& name);

}  // namespace bk::platform
