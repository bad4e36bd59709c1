// Rewrites reach the disk in order: the temporary file's data is flushed before it replaces
// its target, and the folder is flushed after the replace, so that after a power cut the
// target is the old file or the new one, never a renamed file without its data.
//
// fsync and rename are interposed for this test program: each call is recorded with the
// real paths involved, then passed on to the C library.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "store/data_file.h"

namespace {

struct Call {
  std::string function;
  std::string path;
  std::string to;
  bool operator==(const Call& o) const {
    return function == o.function && path == o.path && to == o.to;
  }
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << c.function << "(" << c.path << (c.to.empty() ? "" : " -> " + c.to) << ")";
}

std::atomic<bool> g_recording{false};
std::mutex g_lock;
std::vector<Call> g_calls;

void record(Call call) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_calls.push_back(std::move(call));
}

std::string path_of_descriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = readlink(link, target, sizeof target - 1);
  return n < 0 ? std::string("?") : std::string(target, static_cast<std::size_t>(n));
}

// The real path of `path` whose last part may not exist yet (a rename's target).
std::string real_path_of(const char* path) {
  const std::string p = path;
  const std::size_t slash = p.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : p.substr(0, slash);
  char* real = realpath(folder.c_str(), nullptr);
  if (real == nullptr) return p;
  std::string out = std::string(real) + "/" + p.substr(slash == std::string::npos ? 0 : slash + 1);
  std::free(real);
  return out;
}

}  // namespace

extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
  if (g_recording) record({"fsync", path_of_descriptor(fd), ""});
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  using Real = int (*)(const char*, const char*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "rename"));
  if (g_recording) record({"rename", real_path_of(from), real_path_of(to)});
  return real(from, to);
}

namespace bk::store {
namespace {

class RewriteFlushOrder : public testing::DataFolderTest {
 protected:
  std::vector<Call> calls_of(bool (*rewrite)(const std::string&, std::string_view,
                                             platform::ErrorCode&),
                             const std::string& path, platform::ErrorCode& error) {
    {
      std::lock_guard<std::mutex> guard(g_lock);
      g_calls.clear();
    }
    g_recording = true;
    const bool ok = rewrite(path, "new content\n", error);
    g_recording = false;
    EXPECT_TRUE(ok) << "error " << error;
    std::lock_guard<std::mutex> guard(g_lock);
    return g_calls;
  }

  static std::string program_folder() {
    char* real = realpath(".", nullptr);
    std::string out = real != nullptr ? real : "?";
    std::free(real);
    return out;
  }
};

TEST_F(RewriteFlushOrder, DataFlushedBeforeTheReplaceAndTheFolderAfterIt) {
  const std::string folder = program_folder();
  const std::string bklist = folder + "/BkList";
  struct Case {
    const char* name;
    bool (*rewrite)(const std::string&, std::string_view, platform::ErrorCode&);
    std::string path;
    std::string temporary;
    std::string target;
    std::string target_folder;
  };
  const Case cases[] = {
      {"list_file", rewrite_data_file, "BkList\\EBK1.ini", bklist + "/~bk0000",
       bklist + "/EBK1.ini", bklist},
      {"layout_without_template", rewrite_plain_file, "BkList\\SizePos.txt",
       bklist + "/~bk0000", bklist + "/SizePos.txt", bklist},
      {"report_in_the_program_folder", rewrite_data_file, "　エラー報告.txt",
       folder + "/~bk0000", folder + "/\xE3\x80\x80\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"
                                     "\xE5\xA0\xB1\xE5\x91\x8A.txt",
       folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.path, "old content\n");
    platform::ErrorCode error = 0;
    const std::vector<Call> calls = calls_of(c.rewrite, c.path, error);
    const std::vector<Call> expected = {
        {"fsync", c.temporary, ""},
        {"rename", c.temporary, c.target},
        {"fsync", c.target_folder, ""},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(bytes_of(c.path), "new content\n");
  }
}

}  // namespace
}  // namespace bk::store
