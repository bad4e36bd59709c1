// Fresh real folders for tests, removed with their content at the end.
#pragma once

#include <string>

namespace bktest {

// A new, empty folder of its own (in the system's temporary folder), deleted with
// everything in it when the object goes. path() is a code page 932 path for bk::platform.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "\" + name.
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// A name no other call of this process or of another process hands out: "bk<pid>-<n>-<r>".
std::string unique_name();

}  // namespace bktest
