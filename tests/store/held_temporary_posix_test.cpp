// Another process's rewrite: while that program runs and holds its temporary, no clearing
// takes it; once it is killed mid-rewrite, the next clearing does.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "data_folder_fixture.h"
#include "platform/held_file.h"
#include "store/data_file.h"

namespace bk::store {
namespace {

class HeldTemporaryProcessTest : public testing::DataFolderTest {};

TEST_F(HeldTemporaryProcessTest, AKilledProgramsTemporaryGoesARunningOnesStays) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other program: holds its temporary as a rewrite does, then waits to be killed.
    platform::ErrorCode error = 0;
    platform::HeldFile held;
    const char ok = held.create_new("BkList\\~bk0005", error) ? '1' : '0';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    for (;;) pause();
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  close(ready[0]);
  close(ready[1]);

  EXPECT_EQ(remove_stale_temporaries(kDataFolder), 0);
  EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{"~bk0005"});
  platform::ErrorCode error = 0;
  ASSERT_TRUE(rewrite_data_file(kLayoutFile, "07\n", error)) << error;
  EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{"~bk0005"});

  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(rewrite_data_file(kLayoutFile, "08\n", error)) << error;
  EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{});
  EXPECT_EQ(bytes_of(kLayoutFile), "08\n");
}

}  // namespace
}  // namespace bk::store
