// A destination table that another program holds open without sharing is unreadable, not
// missing: nothing may later save the initial content over it.
#include <windows.h>

#include <gtest/gtest.h>

#include "data_folder_fixture.h"
#include "store/destination_table.h"

namespace bk::store {
namespace {

class DestinationTableLocked : public testing::DataFolderTest {};

TEST_F(DestinationTableLocked, TableHeldOpenByAnotherProgramIsUnreadable) {
  put(kDestinationTableFile, "E:\\鏡\nE:\\鏡\n*\nE:\\鏡\n*\n*\n1\n");
  HANDLE other = CreateFileA(kDestinationTableFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  DestinationTable table;
  platform::ErrorCode error = 0;
  const TableRead read = read_destination_table(table, error);
  CloseHandle(other);
  EXPECT_EQ(read, TableRead::kUnreadable);
  EXPECT_EQ(error, static_cast<platform::ErrorCode>(ERROR_SHARING_VIOLATION));
  EXPECT_TRUE(table.power_off.empty());

  // Once the other program lets go, the same file reads whole.
  EXPECT_EQ(read_destination_table(table, error), TableRead::kRead);
  EXPECT_EQ(table.power_off, std::vector<std::string>{"E:\\鏡"});
}

}  // namespace
}  // namespace bk::store
