// The error report is opened once for all its lines: while it is open this program holds
// one descriptor on the file, and none before start or after close.
#include "store/error_report.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "data_folder_fixture.h"

namespace bk::store {
namespace {

// How many descriptors of this process have the file `native` open.
int descriptors_on(const std::string& native) {
  char* real = realpath(native.c_str(), nullptr);
  if (real == nullptr) return 0;
  const std::string target = real;
  free(real);
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (dirent* entry = readdir(dir)) {
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    char buffer[4096];
    const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n > 0 && std::string(buffer, static_cast<std::size_t>(n)) == target) ++count;
  }
  closedir(dir);
  return count;
}

class ErrorReportOpenTest : public testing::DataFolderTest {};

TEST_F(ErrorReportOpenTest, TheReportStaysOpenFromStartToClose) {
  // An ASCII name, so that the native name is the same bytes.
  ErrorReport report("report.txt");
  EXPECT_EQ(descriptors_on("report.txt"), 0);
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(platform::LocalTime{2024, 3, 5}, error)) << error;
  EXPECT_EQ(descriptors_on("report.txt"), 1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(report.add_line(entry_no_space_line("E:\\", "C:\\f" + std::to_string(i))));
    EXPECT_EQ(descriptors_on("report.txt"), 1);
    // Each line is in the file at once: another reader sees it while the report is open.
    EXPECT_EQ(bytes_of("report.txt").size(),
              std::string("発生日付[2024/03/05]\n").size() + (i + 1) * entry_no_space_line("E:\\", "C:\\f0").size());
  }
  report.close();
  EXPECT_EQ(descriptors_on("report.txt"), 0);
}

}  // namespace
}  // namespace bk::store
