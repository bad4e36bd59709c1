// The hidden key sequence that ends any message dialog with the answer 7.
#pragma once

namespace bk::dialog {

// Virtual-key codes of the numeric keypad's digits 0..9 (VK_NUMPAD0 + digit).
inline constexpr int kNumpadDigit0 = 0x60;

inline constexpr int kHiddenSequenceLength = 8;

// The keys, in order.
extern const int kHiddenSequenceKeys[kHiddenSequenceLength];

// Position in the sequence; kept for the whole program run, not per dialog.
class HiddenSequence {
 public:
  // Feeds one released key; true when it completed the sequence. A key that does not match
  // the next one of the sequence starts it again from the beginning.
  bool on_key_released(int virtual_key);
  int position() const { return position_; }

 private:
  int position_ = 0;
};

}  // namespace bk::dialog
