// One listing of a folder, looked up by name: a folder group costs one listing of its
// source folder and one of its destination folder instead of two attribute reads per file.
//
// A listing loaded again keeps the memory it had (the walk reuses a group's listings for the
// next group), and names are looked up without copying them.
//
// A name the listing does not hold is asked of the file system (names compare without
// regard to case on Windows, so a byte-wise miss is not yet proof that the file is gone).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_codes.h"
#include "platform/files.h"

namespace bk::engine {

class FolderListing {
 public:
  // Lists `folder` (a path with its trailing backslash). False with `error` set when it
  // cannot be listed; lookups then ask the file system, except that a folder that did not
  // exist holds nothing.
  bool load(const std::string& folder, platform::ErrorCode& error);

  // Lookups of `folder` (trailing backslash) without a listing: each asks the file system.
  void use_unlisted(const std::string& folder);

  bool listed() const { return listed_; }
  // The folder was missing when it was listed.
  bool missing() const { return missing_; }
  const std::string& folder() const { return folder_; }

  // Entries in the order the file system gave them.
  const std::vector<platform::FolderEntry>& entries() const { return entries_; }

  // True when the listing holds a file (not a folder) whose name does not begin with ".".
  bool holds_a_file() const;

  // True when the listing itself holds `name` (byte for byte, not deleted since).
  bool lists(std::string_view name) const;

  // Attributes of `name` in the folder. False with `error` set when there is no such file.
  bool find(std::string_view name, platform::FileInfo& info, platform::ErrorCode& error) const;

  // As find, and notes that a list line registers `name`: the folder check then tells
  // the files no line registers.
  bool find_registered(std::string_view name, platform::FileInfo& info,
                       platform::ErrorCode& error);

  // True when find_registered was asked for entry `index` (of entries()).
  bool registered(std::size_t index) const { return registered_[index]; }

  // Keeps the listing true to the folder after the engine copied or deleted a file.
  void remember(std::string_view name, std::uint64_t size, platform::FileTime write_time);
  void forget(std::string_view name);

 private:
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  // The answer of find for entry `index`, or for a name the listing does not hold.
  bool answer(std::size_t index, std::string_view name, platform::FileInfo& info,
              platform::ErrorCode& error) const;

  // Index of the entry named `name`, or kNotListed.
  std::size_t lookup(std::string_view name) const;
  // Builds the name index over entries_, or adds entry `index` to it.
  void index_all();
  void index_one(std::size_t index);

  std::string folder_;
  bool listed_ = false;
  bool missing_ = false;
  std::vector<platform::FolderEntry> entries_;
  // Open addressing over entries_: each slot holds an entry's index plus one, 0 when free;
  // at most half the slots are taken.
  std::vector<std::uint32_t> slots_;
  std::vector<bool> gone_;
  std::vector<bool> registered_;
};

}  // namespace bk::engine
