// Help hotspots at u = 7 and 12 with their exclusive fractional bounds, and the texts they
// open byte for byte (length, line count and CRC-32 of the Shift-JIS bytes).
#include "shell/help_hotspots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "recording_ask.h"
#include "store/crc32.h"

namespace bk::shell {
namespace {

using T = HelpTopic;

TEST(HelpHotspotTest, HomeScreen) {
  struct Case {
    int u, x, y;
    HelpTopic expected;
  } cases[] = {
      // Folder name: 52.5u < x < 55u, 3u < y < 5u.
      {7, 380, 30, T::kFolderName},
      {7, 385, 30, T::kNone},
      {7, 367, 30, T::kNone},  // 367 < 367.5
      {7, 368, 30, T::kFolderName},
      {7, 380, 21, T::kNone},
      {7, 380, 22, T::kFolderName},
      {7, 380, 34, T::kFolderName},
      {7, 380, 35, T::kNone},
      {12, 631, 37, T::kFolderName},
      {12, 630, 37, T::kNone},
      {12, 659, 59, T::kFolderName},
      {12, 660, 59, T::kNone},
      // Power-off: 57u < x < 59u, 28u < y < 29.5u.
      {7, 400, 197, T::kPowerOff},
      {7, 399, 200, T::kNone},
      {7, 412, 206, T::kPowerOff},
      {7, 413, 200, T::kNone},
      {7, 400, 207, T::kNone},  // 206.5
      {12, 685, 353, T::kPowerOff},
      {12, 685, 354, T::kNone},
      // Links: 55u < x < 57u, 36.5u < y < 38u.
      {7, 390, 256, T::kLinks},
      {7, 390, 255, T::kNone},  // 255.5
      {7, 390, 266, T::kNone},
      {12, 661, 439, T::kLinks},
      {12, 661, 438, T::kNone},
      // .eml: 36u < x < 39u, 45.5u < y < 47u.
      {7, 260, 319, T::kEml},
      {7, 260, 318, T::kNone},  // 318.5
      {7, 253, 328, T::kEml},
      {7, 252, 328, T::kNone},
      {7, 273, 320, T::kNone},
      {12, 467, 547, T::kEml},
      {12, 467, 546, T::kNone},
      // Where the marks are drawn but nothing reacts, and a list screen spot.
      {7, 0, 0, T::kNone},
      {7, 290, 30, T::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "u=" << c.u << " (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(home_help_at(c.u, c.x, c.y), c.expected);
  }
}

TEST(HelpHotspotTest, ListScreen) {
  struct Case {
    int u, h, x, y;
    HelpTopic expected;
  } cases[] = {
      // Search: 41u < x < 43u, 3.8u < y < 5.8u (26.6 and 40.6 at u = 7).
      {7, 400, 290, 27, T::kSearch},
      {7, 400, 290, 26, T::kNone},
      {7, 400, 290, 40, T::kSearch},
      {7, 400, 290, 41, T::kNone},
      {7, 400, 287, 30, T::kNone},
      {7, 400, 300, 30, T::kSearch},
      {12, 600, 493, 46, T::kSearch},  // 45.6
      {12, 600, 493, 45, T::kNone},
      // Registration 68u < x < 70u and deletion 79u < x < 81u, in the band h - 3.5u < y < h.
      {7, 400, 480, 380, T::kRegistration},
      {7, 400, 480, 375, T::kNone},  // above the band (375.5)
      {7, 400, 480, 376, T::kRegistration},
      {7, 400, 480, 400, T::kNone},
      {7, 400, 476, 380, T::kNone},
      {7, 400, 489, 399, T::kRegistration},
      {7, 400, 560, 390, T::kDeletion},
      {7, 400, 553, 390, T::kNone},
      {7, 400, 566, 390, T::kDeletion},
      {7, 400, 567, 390, T::kNone},
      {7, 400, 560, 300, T::kNone},
      {12, 600, 817, 559, T::kRegistration},
      {12, 600, 817, 558, T::kNone},
      {12, 600, 949, 599, T::kDeletion},
      {12, 600, 948, 599, T::kNone},
      // The home screen's spot means nothing here.
      {7, 400, 380, 30, T::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "u=" << c.u << " h=" << c.h << " (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(list_help_at(c.u, c.h, c.x, c.y), c.expected);
  }
}

TEST(HelpTextTest, EveryTextByteForByte) {
  struct Case {
    HelpTopic topic;
    std::size_t bytes;
    long line_feeds;
    std::uint32_t crc;
    const char* starts;
  } cases[] = {
      {T::kSearch, 523, 12, 0x925d8d60u, "検索の説明\n\n"},
      {T::kRegistration, 831, 20, 0x1b6835b6u, "登録の説明\n\n"},
      {T::kDeletion, 644, 14, 0x1ed6a7b8u, "登録リストの削除説明\n\n"},
      {T::kFolderName, 205, 3, 0x1cbadf6au, "フォルダー名は必ず入力してください"},
      {T::kPowerOff, 126, 2, 0x8d92af96u, "複数の連動バックアップ先の登録がある場合、\n"},
      {T::kLinks, 394, 8, 0x3141d051u, "一箇所のバックアップでは不安な場合、\n"},
      {T::kEml, 670, 9, 0x5e4e4eb3u, "Windows Live Maileは特別扱い！！\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    const std::string text = help_text(c.topic);
    EXPECT_EQ(text.size(), c.bytes);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.line_feeds);
    EXPECT_EQ(store::crc32(text), c.crc);
    EXPECT_EQ(text.rfind(c.starts, 0), 0u);
  }
  EXPECT_EQ(std::string(help_text(T::kNone)), "");
}

TEST(HelpTextTest, OpensInThePlainModeOnlyForAHotspot) {
  testing::RecordingAsk asked;
  EXPECT_FALSE(open_help(asked.ask(), home_help_at(7, 385, 30)));
  EXPECT_TRUE(asked.shown.empty());
  EXPECT_TRUE(open_help(asked.ask(), home_help_at(7, 380, 30)));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].mode, 0);
  EXPECT_EQ(asked.shown[0].text.substr(asked.shown[0].text.size() - 12), "BK・・・等々");
}

}  // namespace
}  // namespace bk::shell
