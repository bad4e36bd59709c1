// Follows the released keys through the hidden key sequence.
#include "dialog/hidden_sequence.h"

namespace bk::dialog {

const int kHiddenSequenceKeys[kHiddenSequenceLength] = {
    kNumpadDigit0 + 3, kNumpadDigit0 + 1, kNumpadDigit0 + 4, kNumpadDigit0 + 1,
    kNumpadDigit0 + 5, kNumpadDigit0 + 9, kNumpadDigit0 + 2, kNumpadDigit0 + 6,
};

bool HiddenSequence::on_key_released(int virtual_key) {
  if (position_ < kHiddenSequenceLength && virtual_key == kHiddenSequenceKeys[position_]) {
    ++position_;
    return position_ == kHiddenSequenceLength;
  }
  position_ = 0;
  return false;
}

}  // namespace bk::dialog
