// A list screen without windows over real folders: a program folder with BkList, sources on
// P: (and R:), the current destination on Q:, a recording message dialog, status line and
// message pump, and helpers to write and read lists and reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/system.h"
#include "registration/drop_registration.h"
#include "registration/registration_merge.h"
#include "registration/registration_services.h"
#include "shell/shell_state.h"
#include "store/file_names.h"
#include "store/list_files.h"
#include "support/fixture_files.h"
#include "support/program_folder.h"
#include "support/test_drives.h"

namespace bkreg {

// Feeds drops and merges to the registration code and keeps what it does in return.
// RegistrationRig sets up a shell state, and its drop() and merge() pass that state's work area on
// with services whose callbacks append to vectors, bump counters or hold the last value.
// RecordingScanStatus does the same for the scan display, turning each draw call into a line of
// text in call order. A merge follows a drop whose outcome asks for it. file_line and folder_line
// build list lines by hand, to set beside the bytes read back.
class RecordingScanStatus : public bk::registration::ScanStatus {
 public:
  void clear() override { calls.push_back("clear"); }
  void draw_abort_label(bool highlighted) override {
    calls.push_back(highlighted ? "label red" : "label white");
  }
  void draw_subfolder_count(int n) override { calls.push_back("subfolders " + std::to_string(n)); }
  void draw_scan_progress(int n) override { calls.push_back("progress " + std::to_string(n)); }
  // Not added to calls, so polling the pointer leaves the recorded drawing order unchanged.
  bool pointer_over_abort_label() override { return pointer_over; }

  std::vector<std::string> calls;
  bool pointer_over = false;
};

using bktest::split_lines;

// "2<folder>\t<name>\t<type><13-digit size>\n", written out by hand.
inline std::string file_line(const std::string& folder, const std::string& name, char type,
                             unsigned long long size) {
  char digits[32];
  // Type '1' and size 5 give "10000000000005". The width is a minimum: a size above 13 digits
  // lengthens the line.
  std::snprintf(digits, sizeof digits, "%013llu", size);
  return "2" + folder + "\t" + name + "\t" + type + digits + "\n";
}

// Three backspaces fill the name field, which no Windows file name can contain, and the size is
// all zeros.
inline std::string folder_line(const std::string& folder, char type) {
  return "2" + folder + "\t\b\b\b\t" + type + "0000000000000\n";
}

// The message that closes a drop or merge whose errors went to the error report.
constexpr char kErrorsMessage[] =
    "ファイル登録でエラーが発生しました\n実行ファイルと同じ場所にある「エラー報告.txt」を確認"
    "してください。";

// The date header of today's reports.
inline std::string today_header() {
  const bk::platform::LocalTime now = bk::platform::local_time();
  char text[64];
  std::snprintf(text, sizeof text, "発生日付[%04d/%02d/%02d]\n", now.year, now.month, now.day);
  return text;
}

class RegistrationRig {
 public:
  // The callbacks capture this and scan_status points at a member, so a rig must stay where it was
  // built.
  RegistrationRig() {
    source = drives.fresh_folder('P');
    const std::string fresh = drives.fresh_path('Q');
    state.list_screen.work.current.drive = 'Q';
    // Drops the three characters "Q:\", since the drive letter is kept apart from the folder.
    state.list_screen.work.current.folder = fresh.substr(3);
    state.screen = bk::shell::Screen::kList;
    state.list_screen.work.continue_flag = 1;
    state.list_screen.work.free_space_queries = true;
    state.list_screen.hovered_type = '1';
    // messages[i] and modes[i] come from the same call, and the answer is the same for every
    // question.
    services.ask = [this](std::string_view text, int mode) {
      messages.emplace_back(text);
      modes.push_back(mode);
      return 7777777;
    };
    services.pump = [this] {
      ++pumps;
      // Calling an empty std::function would throw. The count goes up first, so a hook can act on,
      // say, the third pump.
      if (on_pump) on_pump();
    };
    services.scan_status = &status;
    services.repaint = [this] { ++repaints; };
    services.refill = [this] { ++refills; };
    services.select_folder_row = [this](std::string_view text) { selected_folder = text; };
    services.select_row = [this](int row) { selected_row = row; };
  }

  // Declared first, so it is built before the drives and destroyed after them.
  bktest::ProgramFolder program;
  bktest::TestDrives drives;
  bk::shell::ShellState state;
  bk::registration::RegistrationServices services;
  RecordingScanStatus status;
  std::vector<std::string> messages;
  std::vector<int> modes;
  int pumps = 0;
  int repaints = 0;
  int refills = 0;
  std::function<void()> on_pump;
  std::string selected_folder;
  // Stays -2 until select_row is called, which tells no call from a call with row 0 or -1.
  int selected_row = -2;
  std::string source;  // "P:\<unique>", exists

  std::string src(const std::string& relative) const { return source + "\\" + relative; }

  void make_file(const std::string& path, const std::string& content = "x") {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(bktest::write_file(path, content)) << path;
  }
  void make_folder(const std::string& path) {
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::create_folder_path(path, error)) << path;
  }

  bk::registration::DropOutcome drop(char type, const std::vector<std::string>& paths) {
    return bk::registration::register_drop(state.list_screen.work, type, paths, services);
  }
  // A drop and, when it asks for one, the merge.
  void drop_and_merge(char type, const std::vector<std::string>& paths) {
    // Any other outcome skips the merge and is not passed back; call drop() to check it.
    if (drop(type, paths) == bk::registration::DropOutcome::kMergePending) merge();
  }
  bk::registration::MergeResult merge() {
    return bk::registration::merge_registration(state.list_screen.work, services);
  }

  std::string list_file(char type) const {
    // Read at each call, so changing the current destination also redirects list_bytes and
    // write_list.
    const bk::engine::Destination& current = state.list_screen.work.current;
    return bk::store::list_file_name(current.drive, current.folder, type);
  }
  std::string list_bytes(char type) const { return bktest::read_file(list_file(type)); }
  void write_list(char type, const std::string& bytes) {
    ASSERT_TRUE(bktest::write_file(list_file(type), bytes));
  }
  std::string drop_lines() const { return bktest::read_file(bk::store::kDropLinesFile); }
  std::vector<std::string> folder_list() const {
    return split_lines(bktest::read_file(bk::store::kFolderListFile));
  }
  std::string report() const { return bktest::read_file(bk::store::kErrorReportFile); }
  std::string duplicate_report() const {
    return bktest::read_file(bk::store::kDuplicateReportFile);
  }
};

}  // namespace bkreg
