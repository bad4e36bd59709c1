// Rewrites reach the disk in order: the temporary file is flushed (FlushFileBuffers) before
// it replaces its target, and the replace is written through (MOVEFILE_WRITE_THROUGH).
//
// The two kernel32 functions are intercepted in this test program's import table while a
// test runs: each call is recorded, then passed on to the system.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "store/data_file.h"

namespace {

// Checks the system calls behind a rewrite by patching the import slots of the running program
// itself. SetUp points the slots of FlushFileBuffers and MoveFileExA at two recorders, which
// append to g_calls and then forward through the saved real addresses; TearDown puts those
// addresses back. Recorders, list and addresses are globals because a Windows callback of these
// signatures has no room for a context pointer. The test compares the whole list, so a missing,
// extra or swapped call fails it.
struct Call {
  std::string function;
  std::string path;  // the flushed file (its last part), or the replacement
  std::string to;
  DWORD flags = 0;
  bool operator==(const Call& o) const {
    return function == o.function && path == o.path && to == o.to && flags == o.flags;
  }
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << c.function << "(" << c.path << (c.to.empty() ? "" : " -> " + c.to) << ", flags "
             << c.flags << ")";
}

std::vector<Call> g_calls;

using FlushFn = BOOL(WINAPI*)(HANDLE);
using MoveFn = BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD);
FlushFn g_real_flush = nullptr;
MoveFn g_real_move = nullptr;

// Cuts after the last slash of either kind, so "BkList\~bk0000" gives "~bk0000"; a name without a
// slash comes back whole.
std::string last_part(std::string path) {
  const std::size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

BOOL WINAPI recording_flush(HANDLE file) {
  char name[MAX_PATH * 2] = {};
  // A flush receives only a handle, so the name is asked back from the system. The result is 0 on
  // failure and the needed size when the buffer is too small, hence both bounds before the name is
  // used.
  const DWORD n = GetFinalPathNameByHandleA(file, name, sizeof name, FILE_NAME_NORMALIZED);
  g_calls.push_back({"FlushFileBuffers", n > 0 && n < sizeof name ? last_part(name) : "?", "", 0});
  // Forwarded last, so that the result and the last error the caller sees come from the real flush
  // and not from the name lookup.
  return g_real_flush(file);
}

BOOL WINAPI recording_move(LPCSTR from, LPCSTR to, DWORD flags) {
  g_calls.push_back({"MoveFileExA", from, to, flags});
  return g_real_move(from, to, flags);
}

// Points this program's import of `function` from kernel32 at `replacement`; gives the
// previous address, or nullptr when the program does not import it.
void* swap_import(const char* function, void* replacement) {
  // The base address of the executable; the offsets below are relative to it. Only this module's
  // table is patched, so calls made from inside other DLLs are not recorded.
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       d->Name != 0; ++d) {
    if (_stricmp(reinterpret_cast<const char*>(base + d->Name), "kernel32.dll") != 0) continue;
    // The two arrays run in parallel: the first keeps the imported names, while the loader has
    // filled the second with addresses. The index where the name matches is therefore the slot to
    // patch.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal carries no name, so its value must not be followed as an offset to
      // one.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
      DWORD protection = 0;
      // The slot may lie in a read-only page, so it is made writable for the one store. The second
      // VirtualProtect restores the old protection and needs a valid place for its own output,
      // which is why the variable is passed twice.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
      void* previous = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
      return previous;
    }
  }
  return nullptr;
}

}  // namespace

namespace bk::store {
namespace {

class RewriteFlushOrder : public testing::DataFolderTest {
 protected:
  void SetUp() override {
    // The base class writes its template file here, before the swap, so that write is not
    // recorded.
    DataFolderTest::SetUp();
    g_calls.clear();
    g_real_flush = reinterpret_cast<FlushFn>(swap_import("FlushFileBuffers", reinterpret_cast<void*>(recording_flush)));
    g_real_move = reinterpret_cast<MoveFn>(swap_import("MoveFileExA", reinterpret_cast<void*>(recording_move)));
    // A failed assertion here skips the test body, but TearDown still runs; its null checks cover
    // a function that was not found.
    ASSERT_NE(g_real_flush, nullptr) << "FlushFileBuffers is not imported";
    ASSERT_NE(g_real_move, nullptr) << "MoveFileExA is not imported";
  }
  void TearDown() override {
    if (g_real_flush) swap_import("FlushFileBuffers", reinterpret_cast<void*>(g_real_flush));
    if (g_real_move) swap_import("MoveFileExA", reinterpret_cast<void*>(g_real_move));
    DataFolderTest::TearDown();
  }
};

TEST_F(RewriteFlushOrder, TemporaryFileFlushedThenReplacedWrittenThrough) {
  struct Case {
    const char* name;
    bool (*rewrite)(const std::string&, std::string_view, platform::ErrorCode&);
    std::string path;
    std::string temporary;
  };
  const Case cases[] = {
      {"list_file", rewrite_data_file, "BkList\\EBK1.ini", "BkList\\~bk0000"},
      {"layout_without_template", rewrite_plain_file, "BkList\\SizePos.txt", "BkList\\~bk0000"},
      {"report_in_the_program_folder", rewrite_data_file, "　エラー報告.txt", "~bk0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.path, "old content\n");
    // Cleared after the old content is written, so only the calls of the rewrite itself are
    // compared.
    g_calls.clear();
    platform::ErrorCode error = 0;
    ASSERT_TRUE(c.rewrite(c.path, "new content\n", error)) << "error " << error;
    // The flushed file appears without its folder because its name is cut to the last part, while
    // the move shows both paths just as they were passed in.
    const std::vector<Call> expected = {
        {"FlushFileBuffers", "~bk0000", "", 0},
        {"MoveFileExA", c.temporary, c.path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH},
    };
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(bytes_of(c.path), "new content\n");
  }
}

}  // namespace
}  // namespace bk::store
