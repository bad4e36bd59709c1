// Folder listings with name lookup and a fallback to the file system.
#include "engine/folder_listing.h"

namespace bk::engine {

namespace {

// FNV-1a over the name's bytes; the last step folds high bits into the low ones, because lookup
// and index_one keep only the low bits through their mask.
std::uint64_t name_hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : name) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash ^ (hash >> 29);
}

}  // namespace

// Probes from the name's hash slot onward, wrapping at the end, until the name or a free slot
// turns up. An unlisted name ends the loop too, since at least half the slots stay free.
std::size_t FolderListing::lookup(std::string_view name) const {
  // After a failed load or use_unlisted there are no slots, and the mask below would wrap to all
  // ones.
  if (slots_.empty()) return kNotListed;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = name_hash(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::size_t index = slots_[slot] - 1;
    if (entries_[index].name == name) return index;
  }
  return kNotListed;
}

void FolderListing::index_one(std::size_t index) {
  const std::string& name = entries_[index].name;
  if (lookup(name) != kNotListed) return;  // the first of two equal names answers
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = name_hash(name) & mask;
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::uint32_t>(index + 1);
}

void FolderListing::index_all() {
  // The size stays a power of two so that size - 1 works as a mask: 8 entries fit 16 slots, 9 need
  // 18 and get 32.
  std::size_t size = 16;
  while (size < entries_.size() * 2) size *= 2;
  slots_.assign(size, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) index_one(i);
}

bool FolderListing::load(const std::string& folder, platform::ErrorCode& error) {
  folder_ = folder;
  entries_.clear();
  slots_.clear();
  gone_.clear();
  registered_.clear();
  missing_ = false;
  listed_ = platform::list_folder(folder, entries_, error);
  if (!listed_) {
    entries_.clear();
    // missing_ lets answer() deny unlisted names without a system call, so the error code alone is
    // not enough: the path must also be found absent.
    missing_ = (error == platform::kErrorPathNotFound || error == platform::kErrorFileNotFound) &&
               !platform::path_exists(folder);
    return false;
  }
  index_all();
  // gone_ and registered_ run parallel to entries_, one flag per index; remember extends all three
  // together.
  gone_.assign(entries_.size(), false);
  registered_.assign(entries_.size(), false);
  return true;
}

void FolderListing::use_unlisted(const std::string& folder) {
  folder_ = folder;
  listed_ = false;
  missing_ = false;
  entries_.clear();
  slots_.clear();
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
  const std::size_t index = lookup(name);
  return index != kNotListed && !gone_[index];
}

bool FolderListing::find(std::string_view name, platform::FileInfo& info,
                         platform::ErrorCode& error) const {
  return answer(lookup(name), name, info, error);
}

// The mark needs a byte-wise match: a name found only through the file system fallback marks no
// entry.
bool FolderListing::find_registered(std::string_view name, platform::FileInfo& info,
                                    platform::ErrorCode& error) {
  const std::size_t index = lookup(name);
  if (index != kNotListed) registered_[index] = true;
  return answer(index, name, info, error);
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
  const std::size_t index = lookup(name);
  if (index == kNotListed) {
    platform::FolderEntry entry;
    entry.name = std::string(name);
    entry.size = size;
    entry.write_time = write_time;
    entries_.push_back(std::move(entry));
    gone_.push_back(false);
    registered_.push_back(false);
    // Grows before the table passes half full, and builds the first table when slots_ is empty.
    if (entries_.size() * 2 > slots_.size()) {
      index_all();
    } else {
      index_one(entries_.size() - 1);
    }
    return;
  }
  platform::FolderEntry& entry = entries_[index];
  entry.is_folder = false;
  entry.is_link = false;
  entry.size = size;
  entry.write_time = write_time;
  // A file copied again after forget is listed once more at its old index; its registered_ flag
  // stays as it was.
  gone_[index] = false;
}

// Only flags the entry: erasing it would shift the indexes held in slots_, and freeing its slot
// would cut probe runs that pass through it.
void FolderListing::forget(std::string_view name) {
  const std::size_t index = lookup(name);
  if (index != kNotListed) gone_[index] = true;
}

}  // namespace bk::engine
