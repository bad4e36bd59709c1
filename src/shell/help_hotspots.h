// The small areas around the red help marks: which help text a click at a client point of the
// home or list screen opens.
#pragma once

#include "dialog/ask.h"

namespace bk::shell {

enum class HelpTopic {
  kNone,
  kSearch,        // list screen, beside the search button
  kRegistration,  // list screen, after the type zones
  kDeletion,      // list screen, after the delete zone
  kFolderName,    // home screen, beside the folder box's hint
  kPowerOff,      // home screen, power-off destinations
  kLinks,         // home screen, linked destinations
  kEml,           // home screen, the .eml option
};

// The home screen's hotspot at client point (x, y) with font unit `u` (bounds exclusive,
// fractional bounds in single precision).
HelpTopic home_help_at(int u, int x, int y);

// The list screen's hotspot at (x, y); `client_height` is the list window's client height h.
// The registration and deletion hotspots lie in the zone band h - 3.5u < y < h.
HelpTopic list_help_at(int u, int client_height, int x, int y);

// The text a topic opens (empty for kNone).
const char* help_text(HelpTopic topic);

// Mode in which help texts are shown: the plain mode with its one button "了解".
int help_mode();

// Shows the topic's text through `ask`; false (nothing shown) for kNone.
bool open_help(const dialog::Ask& ask, HelpTopic topic);

}  // namespace bk::shell
