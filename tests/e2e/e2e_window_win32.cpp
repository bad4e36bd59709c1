// A Windows helper for the end-to-end scripts: reads and drives the top-level window of another
// program from outside, as a user would. Texts are read with the W messages (Wine marshals
// string messages between processes as Unicode) and printed in UTF-8; input is real mouse and
// keyboard input (SendInput).
//
//   e2e_window.exe window CLASS [SECONDS]
//       window LEFT TOP WIDTH HEIGHT      outer rectangle on the screen
//       client LEFT TOP WIDTH HEIGHT      client area (its origin on the screen)
//       title TEXT
//   e2e_window.exe controls CLASS [SECONDS]
//       control ID KIND X Y WIDTH HEIGHT TEXT     (client coordinates; KIND is the class)
//       item INDEX TEXT                           (each entry of a combo box, after it)
//       selected INDEX                            (a combo box's selection, -1 for none)
//   e2e_window.exe text CLASS ID               the text of control ID (an edit, a button)
//   e2e_window.exe pick CLASS ID TEXT|#INDEX   open combo box ID with a click, move to the
//                                              entry with Up/Down, take it with Return
//   e2e_window.exe type CLASS ID TEXT          click into edit ID, select all, delete it and
//                                              enter TEXT (pasted with Ctrl+V, as an input
//                                              method hands over Japanese text)
//   e2e_window.exe press CLASS ID              left click in the middle of control ID
//   e2e_window.exe click CLASS X Y             left click at client point (X, Y)
//   e2e_window.exe move CLASS X Y              move the pointer to client point (X, Y)
//   e2e_window.exe key CLASS KEY               a key press to the window: Return, Escape,
//                                              alt+F4, Down, Up
//   e2e_window.exe gone CLASS [SECONDS]        wait until no visible window of CLASS is left
//   e2e_window.exe row CLASS ID INDEX          row INDEX of list view ID, read from the other
//                                              process: "row INDEX X Y WIDTH HEIGHT" in the
//                                              main window's client coordinates
//
// CLASS is a window class name ("　" for the suite's main window); the first visible
// top-level window of that class is meant. SECONDS (default 20) is how long to wait for it.
// Exit code 0 when done, 1 when the window or control is not there or the text did not come
// out as typed, 2 on a bad command line.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n,
                      nullptr, nullptr);
  return out;
}

std::wstring window_text(HWND window) {
  const LRESULT n = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  const LRESULT got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                                   reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

std::wstring class_name(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

struct Search {
  std::wstring wanted;
  HWND found = nullptr;
};

BOOL CALLBACK find_top_level(HWND window, LPARAM data) {
  Search* search = reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && class_name(window) == search->wanted) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND find_window(const std::wstring& wanted_class) {
  Search search;
  search.wanted = wanted_class;
  EnumWindows(find_top_level, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND wait_window(const std::wstring& wanted_class, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (HWND window = find_window(wanted_class)) return window;
    Sleep(50);
  }
  return nullptr;
}

std::wstring combo_item(HWND combo, int index) {
  const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

void send_inputs(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void mouse_to(int x, int y) {
  SetCursorPos(x, y);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((x * 65535LL) / (w - 1));
  input.mi.dy = static_cast<LONG>((y * 65535LL) / (h - 1));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(INPUT));
  Sleep(50);
}

void click_screen(int x, int y) {
  mouse_to(x - 1, y);
  mouse_to(x, y);
  std::vector<INPUT> inputs(2);
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  send_inputs(inputs);
  Sleep(100);
}

void key(WORD vk, bool with_alt = false) {
  std::vector<INPUT> inputs;
  auto press = [&inputs](WORD k, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (with_alt) press(VK_MENU, false);
  press(vk, false);
  press(vk, true);
  if (with_alt) press(VK_MENU, true);
  send_inputs(inputs);
  Sleep(60);
}

// Puts `text` on the clipboard and pastes it with Ctrl+V, the way a Japanese name reaches an
// edit control through an input method: as whole characters, whatever the program's code page.
bool paste_text(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
  if (memory == nullptr) return false;
  std::vector<INPUT> inputs;
  for (WORD k : {WORD{VK_CONTROL}, WORD{'V'}}) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
    inputs.push_back(input);
  }
  inputs.push_back(inputs[1]);
  inputs.back().ki.dwFlags = KEYEVENTF_KEYUP;
  inputs.push_back(inputs[0]);
  inputs.back().ki.dwFlags = KEYEVENTF_KEYUP;
  send_inputs(inputs);
  Sleep(200);
  return true;
}

POINT client_to_screen(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  return point;
}

void bring_to_front(HWND window) {
  SetForegroundWindow(window);
  Sleep(50);
}

int print_window(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  RECT client;
  GetClientRect(window, &client);
  const POINT origin = client_to_screen(window, 0, 0);
  std::printf("window %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
              outer.bottom - outer.top);
  std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  std::printf("title %s\n", utf8(window_text(window)).c_str());
  return 0;
}

int print_controls(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    const std::wstring kind = class_name(child);
    std::printf("control %d %s %ld %ld %ld %ld %s\n", GetDlgCtrlID(child), utf8(kind).c_str(),
                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                utf8(window_text(child)).c_str());
    if (_wcsicmp(kind.c_str(), L"ComboBox") == 0) {
      const int count = static_cast<int>(SendMessageW(child, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) std::printf("item %d %s\n", i, utf8(combo_item(child, i)).c_str());
      std::printf("selected %d\n", static_cast<int>(SendMessageW(child, CB_GETCURSEL, 0, 0)));
    }
  }
  return 0;
}

// Opens the drop-down list with a click on the box, walks to the entry with the arrow keys
// and takes it with Return, which gives the program CBN_SELENDOK as a user's pick does.
int pick(HWND window, HWND combo, const std::wstring& wanted) {
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  int target = -1;
  if (!wanted.empty() && wanted[0] == L'#') {
    target = _wtoi(wanted.c_str() + 1);
  } else {
    for (int i = 0; i < count; ++i) {
      if (combo_item(combo, i) == wanted) {
        target = i;
        break;
      }
    }
  }
  if (target < 0 || target >= count) {
    std::fprintf(stderr, "pick: no entry %s in control %d\n", utf8(wanted).c_str(),
                 GetDlgCtrlID(combo));
    return 1;
  }
  bring_to_front(window);
  RECT rect;
  GetWindowRect(combo, &rect);
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  const int closed_height = info.rcItem.bottom > 0 ? info.rcItem.bottom + info.rcItem.top : 20;
  click_screen((rect.left + rect.right) / 2, rect.top + closed_height / 2);
  Sleep(200);
  int current = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  if (current < 0) {
    key(VK_DOWN);
    current = 0;
  }
  for (; current < target; ++current) key(VK_DOWN);
  for (; current > target; --current) key(VK_UP);
  key(VK_RETURN);
  Sleep(200);
  return 0;
}

int type_into(HWND window, HWND edit, const std::wstring& text) {
  bring_to_front(window);
  RECT rect;
  GetWindowRect(edit, &rect);
  click_screen((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  key(VK_DELETE);
  if (!text.empty() && !paste_text(text)) return 1;
  const std::wstring shown = window_text(edit);
  if (shown != text) {
    std::fprintf(stderr, "type: control %d shows \"%s\"\n", GetDlgCtrlID(edit), utf8(shown).c_str());
    return 1;
  }
  return 0;
}

int press_key(HWND window, const std::wstring& name) {
  bring_to_front(window);
  if (name == L"Return") key(VK_RETURN);
  else if (name == L"Escape") key(VK_ESCAPE);
  else if (name == L"Down") key(VK_DOWN);
  else if (name == L"Up") key(VK_UP);
  else if (name == L"alt+F4") key(VK_F4, true);
  else return 2;
  return 0;
}

// The bounds of row `index` of `list_view` in `window`'s client coordinates. The list view
// belongs to another process, so LVM_GETITEMRECT gets a rectangle in that process's memory.
bool list_row_rect(HWND window, HWND list_view, int index, RECT& rect) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(list_view, &process_id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                               FALSE, process_id);
  if (process == nullptr) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  bool ok = false;
  if (remote != nullptr) {
    RECT query = {};
    query.left = LVIR_BOUNDS;
    SIZE_T moved = 0;
    if (WriteProcessMemory(process, remote, &query, sizeof query, &moved) &&
        SendMessageW(list_view, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(remote)) != 0 &&
        ReadProcessMemory(process, remote, &rect, sizeof rect, &moved)) {
      MapWindowPoints(list_view, window, reinterpret_cast<POINT*>(&rect), 2);
      ok = true;
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return ok;
}

int print_row(HWND window, wchar_t** argv) {
  HWND list_view = GetDlgItem(window, _wtoi(argv[3]));
  if (list_view == nullptr) {
    std::fprintf(stderr, "no list view %ls\n", argv[3]);
    return 1;
  }
  const int index = _wtoi(argv[4]);
  RECT rect;
  if (!list_row_rect(window, list_view, index, rect)) {
    std::fprintf(stderr, "no row %d in list view %ls\n", index, argv[3]);
    return 1;
  }
  std::printf("row %d %ld %ld %ld %ld\n", index, rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top);
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 3) return 2;
  const std::wstring command = argv[1];
  const std::wstring wanted_class = argv[2];
  auto number = [&](int i, int fallback) { return argc > i ? _wtoi(argv[i]) : fallback; };

  if (command == L"gone") {
    for (int i = 0; i < number(3, 20) * 20; ++i) {
      if (find_window(wanted_class) == nullptr) return 0;
      Sleep(50);
    }
    return 1;
  }
  const int seconds = (command == L"window" || command == L"controls") ? number(3, 20) : 20;
  HWND window = wait_window(wanted_class, seconds);
  if (window == nullptr) {
    std::fprintf(stderr, "no window of class %s\n", utf8(wanted_class).c_str());
    return 1;
  }
  int status = 2;
  if (command == L"window") {
    status = print_window(window);
  } else if (command == L"controls") {
    status = print_controls(window);
  } else if (command == L"click" && argc == 5) {
    const POINT p = client_to_screen(window, _wtoi(argv[3]), _wtoi(argv[4]));
    bring_to_front(window);
    click_screen(p.x, p.y);
    status = 0;
  } else if (command == L"move" && argc == 5) {
    const POINT p = client_to_screen(window, _wtoi(argv[3]), _wtoi(argv[4]));
    mouse_to(p.x, p.y);
    status = 0;
  } else if (command == L"key" && argc == 4) {
    status = press_key(window, argv[3]);
  } else if ((command == L"pick" || command == L"type") && argc == 5) {
    HWND control = GetDlgItem(window, _wtoi(argv[3]));
    if (control == nullptr) {
      std::fprintf(stderr, "no control %ls\n", argv[3]);
      status = 1;
    } else {
      status = command == L"pick" ? pick(window, control, argv[4]) : type_into(window, control, argv[4]);
    }
  } else if (command == L"press" && argc == 4) {
    HWND control = GetDlgItem(window, _wtoi(argv[3]));
    status = 1;
    if (control != nullptr && IsWindowVisible(control)) {
      RECT rect;
      GetWindowRect(control, &rect);
      bring_to_front(window);
      click_screen((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
      status = 0;
    }
  } else if (command == L"row" && argc == 5) {
    status = print_row(window, argv);
  } else if (command == L"text" && argc == 4) {
    HWND control = GetDlgItem(window, _wtoi(argv[3]));
    status = 1;
    if (control != nullptr) {
      std::printf("%s\n", utf8(window_text(control)).c_str());
      status = 0;
    }
  }
  std::fflush(stdout);
  LocalFree(argv);
  return status;
}
