// Refreshing the drive list and noticing the pointer on the drive box.
#include "shell/drive_list.h"

#include "platform/volumes.h"
#include "shell/shell_message.h"

namespace bk::shell {

namespace {

// A label as GetVolumeInformationA's 256-byte buffer holds it.
constexpr std::size_t kMaxLabelBytes = 255;

}  // namespace

std::vector<std::string> refresh_drive_list(VolumeLabels& labels) {
  std::vector<std::string> entries;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string& label = labels[letter - 'A'];
    label.clear();
    const std::string root = std::string(1, letter) + ":\\";
    platform::VolumeInfo info;
    platform::ErrorCode error = 0;
    if (!platform::volume_info(root, info, error)) continue;
    label = cut_for_display(info.label, kMaxLabelBytes);
    entries.push_back(root + label);
  }
  return entries;
}

bool in_drive_box_area(int u, int x, int y) {
  return x > 3 * u && x < 28 * u && y > 7 * u && y < 10 * u;
}

bool drive_box_entered(bool& inside, int u, int x, int y) {
  if (!in_drive_box_area(u, x, y)) {
    inside = false;
    return false;
  }
  if (inside) return false;
  inside = true;
  return true;
}

}  // namespace bk::shell
