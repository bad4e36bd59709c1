// A program folder for tests: a fresh folder with BkList, current directory meanwhile.
#pragma once

#include <string>

#include "support/temp_folder.h"

namespace bktest {

// Makes a fresh folder with an empty "BkList" subfolder the current directory, so that
// relative data paths ("BkList\ToDrive.txt") land in it; the previous current directory
// comes back and the folder is removed at the end.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // Full path of the folder (code page 932), without a trailing backslash.
  const std::string& path() const { return folder_.path(); }
  // Full path of its BkList folder.
  std::string bklist() const;

 private:
  std::string previous_;
  TempFolder folder_;
};

}  // namespace bktest
