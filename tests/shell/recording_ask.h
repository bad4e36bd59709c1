// An Ask for the handlers' tests: records every text and mode shown and answers as told.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/ask.h"
#include "dialog/message_dialog.h"

namespace bk::shell::testing {

struct Shown {
  std::string text;
  int mode = -1;
};

class RecordingAsk {
 public:
  // Answers given in order; once used up, each question is answered `otherwise`.
  explicit RecordingAsk(std::deque<int> answers = {}, int otherwise = dialog::kFirstButton)
      : answers_(std::move(answers)), otherwise_(otherwise) {}

  dialog::Ask ask() {
    return [this](std::string_view text, int mode) {
      shown.push_back({std::string(text), mode});
      if (mode == dialog::kPlainMode) return dialog::kPlainAnswer;
      if (answers_.empty()) return otherwise_;
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
  }

  std::vector<Shown> shown;

 private:
  std::deque<int> answers_;
  int otherwise_;
};

}  // namespace bk::shell::testing
