// A small Windows helper for the end-to-end scripts: reads the list screen's list view from
// outside the program, as another program can.
//
//   list_probe.exe rows [SECONDS]
//       waits for a visible main window of class "　" with a list view (id 100) and prints
//         rows COUNT selected FIRST_SELECTED
//       (FIRST_SELECTED is -1 when no row is selected)
//
// Exit code 0 when done, 1 when no list view appeared in time (default 20 s), 2 on a bad
// command line.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kMainClass[] = "　";
constexpr int kListViewId = 100;

HWND g_list_view = nullptr;

BOOL CALLBACK find_list_view(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, kMainClass) != 0 || !IsWindowVisible(window)) return TRUE;
  HWND list_view = GetDlgItem(window, kListViewId);
  if (list_view == nullptr) return TRUE;
  g_list_view = list_view;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "rows") != 0) {
    std::fprintf(stderr, "usage: list_probe.exe rows [SECONDS]\n");
    return 2;
  }
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
  for (int waited = 0; waited < seconds * 10 && g_list_view == nullptr; ++waited) {
    EnumWindows(find_list_view, 0);
    if (g_list_view == nullptr) Sleep(100);
  }
  if (g_list_view == nullptr) return 1;
  const LRESULT count = SendMessageA(g_list_view, LVM_GETITEMCOUNT, 0, 0);
  const LRESULT selected =
      SendMessageA(g_list_view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  std::printf("rows %d selected %d\n", static_cast<int>(count), static_cast<int>(selected));
  return 0;
}
