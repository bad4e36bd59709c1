// Folder listings with name lookup and a fallback to the file system.
#include "engine/folder_listing.h"

namespace bk::engine {

bool FolderListing::load(const std::string& folder, platform::ErrorCode& error) {
  folder_ = folder;
  entries_.clear();
  index_.clear();
  gone_.clear();
  registered_.clear();
  missing_ = false;
  listed_ = platform::list_folder(folder, entries_, error);
  if (!listed_) {
    entries_.clear();
    missing_ = (error == platform::kErrorPathNotFound || error == platform::kErrorFileNotFound) &&
               !platform::path_exists(folder);
    return false;
  }
  index_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].name, i);
  gone_.assign(entries_.size(), false);
  registered_.assign(entries_.size(), false);
  return true;
}

void FolderListing::use_unlisted(const std::string& folder) {
  folder_ = folder;
  listed_ = false;
  missing_ = false;
  entries_.clear();
  index_.clear();
  gone_.clear();
  registered_.clear();
}

bool FolderListing::holds_a_file() const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const platform::FolderEntry& entry = entries_[i];
    if (!gone_[i] && !entry.is_folder && !entry.name.empty() && entry.name[0] != '.') return true;
  }
  return false;
}

bool FolderListing::lists(std::string_view name) const {
  auto found = index_.find(std::string(name));
  return found != index_.end() && !gone_[found->second];
}

bool FolderListing::find(std::string_view name, platform::FileInfo& info,
                         platform::ErrorCode& error) const {
  auto found = index_.find(std::string(name));
  return answer(found == index_.end() ? kNotListed : found->second, name, info, error);
}

bool FolderListing::find_registered(std::string_view name, platform::FileInfo& info,
                                    platform::ErrorCode& error) {
  auto found = index_.find(std::string(name));
  if (found == index_.end()) return answer(kNotListed, name, info, error);
  registered_[found->second] = true;
  return answer(found->second, name, info, error);
}

bool FolderListing::answer(std::size_t index, std::string_view name, platform::FileInfo& info,
                           platform::ErrorCode& error) const {
  if (index != kNotListed) {
    if (gone_[index]) {
      error = platform::kErrorFileNotFound;
      return false;
    }
    const platform::FolderEntry& entry = entries_[index];
    info.is_folder = entry.is_folder;
    info.is_link = entry.is_link;
    info.read_only = false;
    info.size = entry.size;
    info.write_time = entry.write_time;
    return true;
  }
  if (missing_) {
    error = platform::kErrorFileNotFound;
    return false;
  }
  std::string path = folder_;
  path.append(name);
  return platform::file_info(path, info, error);
}

void FolderListing::remember(std::string_view name, std::uint64_t size,
                             platform::FileTime write_time) {
  const std::string key(name);
  auto found = index_.find(key);
  if (found == index_.end()) {
    platform::FolderEntry entry;
    entry.name = key;
    entry.size = size;
    entry.write_time = write_time;
    index_.emplace(key, entries_.size());
    entries_.push_back(std::move(entry));
    gone_.push_back(false);
    registered_.push_back(false);
    return;
  }
  platform::FolderEntry& entry = entries_[found->second];
  entry.is_folder = false;
  entry.is_link = false;
  entry.size = size;
  entry.write_time = write_time;
  gone_[found->second] = false;
}

void FolderListing::forget(std::string_view name) {
  auto found = index_.find(std::string(name));
  if (found != index_.end()) gone_[found->second] = true;
}

}  // namespace bk::engine
