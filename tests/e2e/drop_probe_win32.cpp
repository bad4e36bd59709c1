// A window that accepts dropped files, for testing drops from outside (tests/e2e/xdnd_drop.cpp):
// it prints what WM_DROPFILES gives.
//
//   drop_probe.exe [SECONDS]
//       "client LEFT TOP WIDTH HEIGHT" (the client area in screen coordinates) once shown;
//       for the drop: "drop X Y COUNT" (the client point of the drop) and each path as
//       DragQueryFileA gives it (code page 932), one a line. Ends after the first drop.
//
// Exit code 0 after a drop, 1 when none came within SECONDS (default 20).
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kClass[] = "DropProbe";
bool g_dropped = false;

void print_drop(HDROP drop) {
  POINT point = {};
  DragQueryPoint(drop, &point);
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  std::printf("drop %ld %ld %u\n", point.x, point.y, count);
  for (UINT i = 0; i < count; ++i) {
    char path[1024] = {};
    DragQueryFileA(drop, i, path, sizeof path);
    std::printf("%s\n", path);
  }
  std::fflush(stdout);
  DragFinish(drop);
}

LRESULT CALLBACK probe_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DROPFILES) {
    print_drop(reinterpret_cast<HDROP>(wparam));
    g_dropped = true;
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = probe_procedure;
  window_class.hInstance = instance;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kClass;
  if (RegisterClassA(&window_class) == 0) return 1;
  HWND window = CreateWindowExA(0, kClass, "drop probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200,
                                150, 400, 300, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  DragAcceptFiles(window, TRUE);
  UpdateWindow(window);

  RECT client;
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  std::fflush(stdout);

  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (!g_dropped && static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
  DestroyWindow(window);
  return g_dropped ? 0 : 1;
}
