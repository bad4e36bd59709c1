// Hit tests of the help marks and the texts they open.
#include "shell/help_hotspots.h"

#include "dialog/message_dialog.h"
#include "shell/help_texts.h"

namespace bk::shell {

namespace {

// Open rectangle in units of u: left < x < right and top < y < bottom.
struct UnitRect {
  float left, right, top, bottom;
};

bool inside(const UnitRect& r, int u, float x, float y) {
  const float fu = static_cast<float>(u);
  // The bounds themselves miss. With u = 10 the folder-name mark spans 525 to 550 across, so x =
  // 525 is outside and 526 inside.
  return x > r.left * fu && x < r.right * fu && y > r.top * fu && y < r.bottom * fu;
}

// Ties an area to the topic it opens, so a new home mark needs only a row in the table below.
struct Hotspot {
  UnitRect rect;
  HelpTopic topic;
};

// In the order they are tested.
constexpr Hotspot kHomeHotspots[] = {
    {{52.5f, 55.0f, 3.0f, 5.0f}, HelpTopic::kFolderName},
    {{57.0f, 59.0f, 28.0f, 29.5f}, HelpTopic::kPowerOff},
    {{55.0f, 57.0f, 36.5f, 38.0f}, HelpTopic::kLinks},
    {{36.0f, 39.0f, 45.5f, 47.0f}, HelpTopic::kEml},
};

constexpr UnitRect kSearchHotspot = {41.0f, 43.0f, 3.8f, 5.8f};
// Only the horizontal bounds are fixed; the vertical ones follow from the window height in
// list_help_at.
constexpr float kRegistrationLeft = 68.0f, kRegistrationRight = 70.0f;
constexpr float kDeletionLeft = 79.0f, kDeletionRight = 81.0f;
constexpr float kZoneBandHeight = 3.5f;

}  // namespace

HelpTopic home_help_at(int u, int x, int y) {
  // The first hit wins. The rows have separate vertical ranges, so their order does not change the
  // result.
  for (const Hotspot& spot : kHomeHotspots) {
    if (inside(spot.rect, u, static_cast<float>(x), static_cast<float>(y))) return spot.topic;
  }
  return HelpTopic::kNone;
}

HelpTopic list_help_at(int u, int client_height, int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fu = static_cast<float>(u);
  // This mark is placed from the top of the window and tested first, so it wins if a low window
  // brings the bottom band up to it.
  if (inside(kSearchHotspot, u, fx, fy)) return HelpTopic::kSearch;
  const float h = static_cast<float>(client_height);
  // With a client height of 600 and u = 10 the band is 565 < y < 600, and the two marks in it lie
  // at 680 to 700 and 790 to 810.
  const bool in_band = fy > h - kZoneBandHeight * fu && fy < h;
  if (!in_band) return HelpTopic::kNone;
  if (fx > kRegistrationLeft * fu && fx < kRegistrationRight * fu) return HelpTopic::kRegistration;
  if (fx > kDeletionLeft * fu && fx < kDeletionRight * fu) return HelpTopic::kDeletion;
  return HelpTopic::kNone;
}

const char* help_text(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::kSearch: return kSearchHelp;
    case HelpTopic::kRegistration: return kRegistrationHelp;
    case HelpTopic::kDeletion: return kDeletionHelp;
    case HelpTopic::kFolderName: return kFolderNameHelp;
    case HelpTopic::kPowerOff: return kPowerOffHelp;
    case HelpTopic::kLinks: return kLinkHelp;
    case HelpTopic::kEml: return kEmlHelp;
    case HelpTopic::kNone: break;
  }
  // An empty text rather than null, so the result can be used as a string for each topic.
  return "";
}

int help_mode() { return dialog::kPlainMode; }

bool open_help(const dialog::Ask& ask, HelpTopic topic) {
  if (topic == HelpTopic::kNone) return false;
  // The answer is dropped because a help text offers no choice.
  ask(help_text(topic), help_mode());
  return true;
}

}  // namespace bk::shell
