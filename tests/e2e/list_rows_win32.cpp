// A small Windows helper for the end-to-end scripts: the texts of the list screen's rows as
// another program reads them, in Unicode.
//
//   list_rows.exe [SECONDS]
//       waits for a visible main window of class "　" with a list view (id 100) holding rows
//       and prints each row's name column, then a TAB and its size column, one row a line,
//       in UTF-8 (LF line ends).
//
// The list view belongs to another process: its LVITEMW and text buffer are placed in that
// process's memory, the texts asked for with LVM_GETITEMTEXTW and read back. Exit code 0 when
// done, 1 when no list view with rows appeared in time (default 20 s), 3 when a row could not
// be read.
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kMainClass[] = L"　";
constexpr int kListViewId = 100;
constexpr int kTextUnits = 2048;

HWND g_list_view = nullptr;

BOOL CALLBACK find_list_view(HWND window, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wcscmp(name, kMainClass) != 0 || !IsWindowVisible(window)) return TRUE;
  HWND list_view = GetDlgItem(window, kListViewId);
  if (list_view == nullptr || SendMessageW(list_view, LVM_GETITEMCOUNT, 0, 0) <= 0) return TRUE;
  g_list_view = list_view;
  return FALSE;
}

std::string utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], bytes,
                      nullptr, nullptr);
  return out;
}

// One cell's text through the other process's memory.
bool read_cell(HANDLE process, char* remote, int row, int column, std::wstring& text) {
  LVITEMW item = {};
  item.iSubItem = column;
  item.cchTextMax = kTextUnits;
  item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
  SIZE_T moved = 0;
  if (!WriteProcessMemory(process, remote, &item, sizeof item, &moved)) return false;
  const LRESULT units = SendMessageW(g_list_view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(remote));
  text.assign(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
  return units <= 0 || ReadProcessMemory(process, remote + sizeof(LVITEMW), &text[0],
                                         text.size() * sizeof(wchar_t), &moved);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  for (int waited = 0; waited < seconds * 10 && g_list_view == nullptr; ++waited) {
    EnumWindows(find_list_view, 0);
    if (g_list_view == nullptr) Sleep(100);
  }
  if (g_list_view == nullptr) return 1;
  DWORD process_id = 0;
  GetWindowThreadProcessId(g_list_view, &process_id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                               FALSE, process_id);
  if (process == nullptr) return 3;
  const SIZE_T size = sizeof(LVITEMW) + kTextUnits * sizeof(wchar_t);
  char* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  if (remote == nullptr) return 3;
  _setmode(_fileno(stdout), _O_BINARY);
  const int count = static_cast<int>(SendMessageW(g_list_view, LVM_GETITEMCOUNT, 0, 0));
  int status = 0;
  for (int row = 0; row < count && status == 0; ++row) {
    std::wstring name;
    std::wstring size_text;
    if (!read_cell(process, remote, row, 0, name) ||
        !read_cell(process, remote, row, 1, size_text)) {
      status = 3;
      break;
    }
    const std::string line = utf8(name) + "\t" + utf8(size_text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return status;
}
