// Every built program carries the suite's icon as resources 100 (the power-off runner's
// window class) and 101 (the main program's), in the sizes the caption and the taskbar use.
// The programs are opened as data files from the build tree's programs folder, beside this
// test program's own folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string programs_folder() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string folder = self;
  folder = folder.substr(0, folder.find_last_of('\\'));  // ...\tests
  folder = folder.substr(0, folder.find_last_of('\\'));  // the build tree
  return folder + "\\programs";
}

struct IconSize {
  int width;
  int height;
};

// Width and height of the icon's colour bitmap.
IconSize size_of(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap = {};
  GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

TEST(ProgramIcons, EveryProgramHasIcons100And101) {
  for (const char* program : {"backup.exe", "endrun.exe", "initialize.exe", "layoutreset.exe"}) {
    const std::string path = programs_folder() + "\\" + program;
    SCOPED_TRACE(path);
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    for (const int id : {100, 101}) {
      SCOPED_TRACE(id);
      EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14)), nullptr)
          << "no icon group";  // 14: RT_GROUP_ICON
      // The caption's small icon and the taskbar's large one.
      for (const int side : {16, 32}) {
        HICON icon = static_cast<HICON>(
            LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << side << " px, error " << GetLastError();
        const IconSize size = size_of(icon);
        EXPECT_EQ(size.width, side);
        EXPECT_EQ(size.height, side);
        DestroyIcon(icon);
      }
    }
    // No other icon ids: nothing loads an icon 102.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(102), MAKEINTRESOURCEA(14)), nullptr);
    FreeLibrary(module);
  }
}

}  // namespace
