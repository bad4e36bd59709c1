// The hidden key sequence: eight keypad digits in order, any other key starts it again.
#include "dialog/hidden_sequence.h"

#include <gtest/gtest.h>

namespace {

using bk::dialog::HiddenSequence;
using bk::dialog::kHiddenSequenceKeys;
using bk::dialog::kHiddenSequenceLength;

TEST(HiddenSequence, EightKeysInOrderComplete) {
  HiddenSequence s;
  for (int i = 0; i < kHiddenSequenceLength - 1; ++i) {
    EXPECT_FALSE(s.on_key_released(kHiddenSequenceKeys[i]));
    EXPECT_EQ(s.position(), i + 1);
  }
  EXPECT_TRUE(s.on_key_released(kHiddenSequenceKeys[kHiddenSequenceLength - 1]));
  for (int key : kHiddenSequenceKeys) {
    EXPECT_GE(key, 0x60);
    EXPECT_LE(key, 0x69);
  }
}

TEST(HiddenSequence, WrongKeyStartsAgainAndPositionOutlivesADialog) {
  HiddenSequence s;
  s.on_key_released(kHiddenSequenceKeys[0]);
  s.on_key_released(kHiddenSequenceKeys[1]);
  EXPECT_FALSE(s.on_key_released('A'));
  EXPECT_EQ(s.position(), 0);
  // Typed across several keys, the position is simply kept between calls.
  for (int i = 0; i < kHiddenSequenceLength - 1; ++i) s.on_key_released(kHiddenSequenceKeys[i]);
  EXPECT_TRUE(s.on_key_released(kHiddenSequenceKeys[kHiddenSequenceLength - 1]));
  // After a completed sequence the next key starts over.
  EXPECT_FALSE(s.on_key_released(kHiddenSequenceKeys[0]));
  EXPECT_EQ(s.position(), 0);
}

}  // namespace
