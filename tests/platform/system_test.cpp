// Contract of the clock, the error texts and the recorded power-off request.
#include "platform/system.h"

#include <gtest/gtest.h>

#include "platform/last_error.h"
#include "support/program_folder.h"

namespace {

using namespace bk::platform;

// The texts are matched by their ending only, because the wording before it differs between
// systems.
TEST(SystemErrorText, CommonCodesHaveJapaneseTextsWithoutLineEnd) {
  // Windows and Wine word them a little differently; both say "not found" in Japanese.
  const std::string not_found = "見つかりません。";
  for (ErrorCode code : {kErrorFileNotFound, kErrorPathNotFound}) {
    const std::string text = system_error_text(code);
    // This check must stop the test: with a shorter text the unsigned subtraction below would
    // wrap, and substr would throw for a start past the end.
    ASSERT_GE(text.size(), not_found.size());
    EXPECT_EQ(text.substr(text.size() - not_found.size()), not_found) << code;
  }
  const ErrorCode codes[] = {kErrorAccessDenied, kErrorDiskFull, kErrorRequestAborted,
                             kErrorNotReady, kErrorSharingViolation};
  for (ErrorCode code : codes) {
    const std::string text = system_error_text(code);
    // Calling back() on an empty string is undefined, so an empty text has to end the test here.
    ASSERT_FALSE(text.empty()) << code;
    EXPECT_NE(text.back(), '\n') << code;
    EXPECT_NE(text.back(), '\r') << code;
    EXPECT_NE(text.back(), ' ') << code;
  }
}

TEST(SystemErrorText, UnknownCodeGivesATextWithItsNumber) {
  // 0x2FFFFFFF is 805306367 in decimal, and the text has to carry the number in that form.
  const std::string text = system_error_text(0x2FFFFFFF);
  EXPECT_NE(text.find("805306367"), std::string::npos) << text;
}

TEST(Clock, MillisecondsAdvanceWithSleep) {
  const std::uint64_t start = milliseconds_now();
  sleep_milliseconds(30);
  const std::uint64_t waited = milliseconds_now() - start;
  // The lower bound sits 5 ms under the requested 30 so that a coarse clock tick does not fail the
  // test; the wide upper bound leaves room for a busy machine.
  EXPECT_GE(waited, 25u);
  EXPECT_LT(waited, 2000u);
  begin_fine_timer();
  end_fine_timer();
}

TEST(Clock, LocalTimeIsAPlausibleDate) {
  const LocalTime t = local_time();
  EXPECT_GE(t.year, 2024);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
}

TEST(PowerOff, InstalledRecorderTakesTheRequest) {
  int requests = 0;
  set_shutdown_recorder([&] { ++requests; });
  // Starting from a value other than success shows that the request itself writes the code.
  ErrorCode error = 1;
  EXPECT_TRUE(request_power_off(error));
  EXPECT_EQ(error, kErrorSuccess);
  EXPECT_EQ(requests, 1);
  // The recorder holds a reference to the local counter, so it must be taken out before the test
  // returns; a later request would otherwise write to a dead variable.
  set_shutdown_recorder(nullptr);
}

TEST(ProgramFolderSupport, CurrentFolderComesBack) {
  // Declared outside the block because the path is still needed after the ProgramFolder object is
  // destroyed.
  std::string inside;
  {
    bktest::ProgramFolder program;
    EXPECT_TRUE(set_current_folder(program.path()));
    inside = program.path();
  }
  EXPECT_FALSE(set_current_folder(inside)) << "the program folder is removed at the end";
}

TEST(ProgramFolderPath, IsAnExistingFolderWithoutTrailingBackslash) {
  const std::string folder = program_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(set_current_folder(folder));
}

}  // namespace
