// The error report is opened once for all its lines: while it is open, an open that asks
// for the file to itself fails with a sharing violation; before start and after close it
// succeeds.
#include "store/error_report.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "data_folder_fixture.h"

namespace bk::store {
namespace {

// True when some handle has the file open (an unshared open fails with a sharing
// violation).
bool held_open(const wchar_t* path) {
  const HANDLE file =
      CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

class ErrorReportOpenTest : public testing::DataFolderTest {};

TEST_F(ErrorReportOpenTest, TheReportStaysOpenFromStartToClose) {
  ErrorReport report("report.txt");
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(platform::LocalTime{2024, 3, 5}, error)) << error;
  EXPECT_TRUE(held_open(L"report.txt"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(report.add_line(entry_no_space_line("E:\\", "C:\\f" + std::to_string(i))));
    EXPECT_TRUE(held_open(L"report.txt"));
    // Each line is in the file at once: another reader sees it while the report is open.
    EXPECT_EQ(bytes_of("report.txt").size(),
              std::string("発生日付[2024/03/05]\n").size() +
                  (i + 1) * entry_no_space_line("E:\\", "C:\\f0").size());
  }
  report.close();
  EXPECT_FALSE(held_open(L"report.txt"));
}

}  // namespace
}  // namespace bk::store
