// A backup engine over real folders: a program folder with BkList, a source folder on P:,
// a destination on Q:, the real progress thread drawing into a painter that draws nothing,
// and helpers to register files and read back lists and the error report.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/progress_painter.h"
#include "engine/progress_protocol.h"
#include "engine/progress_thread.h"
#include "engine/run_driver.h"
#include "engine/run_state.h"
#include "platform/files.h"
#include "store/destination_table.h"
#include "store/error_report.h"
#include "support/blank_painter.h"
#include "support/program_folder.h"
#include "support/fixture_files.h"
#include "support/test_drives.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "store/file_names.h"
#include "platform/last_error.h"

#include <gtest/gtest.h>

namespace bkengine {

using bktest::BlankPainter;

// Last-write time `seconds` after a fixed base time.
inline bk::platform::FileTime time_at(int seconds) {
  return bktest::kSomeTime + static_cast<bk::platform::FileTime>(seconds) * 10'000'000ull;
}

using bktest::split_lines;

// A list line written out by hand: "2<folder>\t<name>\t<type><13-digit size>\n".
inline std::string file_line(char type, const std::string& folder, const std::string& name,
                             unsigned long long size) {
  char tail[32];
  std::snprintf(tail, sizeof tail, "\t%c%013llu\n", type, size);
  return "2" + folder + "\t" + name + tail;
}

inline std::string folder_only_line(char type, const std::string& folder) {
  return file_line(type, folder, "\b\b\b", 0);
}

// The lines joined in sorted order, as a saved list holds them.
inline std::string sorted_text(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

class EngineRig {
 public:
  EngineRig() : services{progress, [this] { if (on_pump) on_pump(); }, report} {
    thread.start(progress, painter);
    source = drives.fresh_folder('P');
    const std::string fresh = drives.fresh_path('Q');
    destination.drive = 'Q';
    destination.folder = fresh.substr(3);
    table.current = destination.base();
    table.destinations.push_back(destination.base());
    table.eml_option = 0;
    run.eml_option = false;
  }
  ~EngineRig() {
    thread.stop();
    for (const std::string& folder : twins_) {
      bk::platform::ErrorCode ignored = 0;
      bk::platform::delete_tree(folder, ignored);
    }
  }

  bktest::ProgramFolder program;
  bktest::TestDrives drives;
  bk::engine::ProgressProtocol progress;
  BlankPainter painter;
  bk::engine::ProgressThread thread;
  bk::store::ErrorReport report;
  bk::engine::RunState run;
  std::function<void()> on_pump;
  bk::engine::EngineServices services;

  std::string source;                   // "P:\<unique>", exists
  bk::engine::Destination destination;  // Q:\<unique>, made by the first run
  bk::store::DestinationTable table;    // destination list: `destination`

  std::string src(const std::string& relative) const { return source + "\\" + relative; }

  // The source folder's twin on drive `letter` ("R:\<same name>"), created and removed at
  // the end: a folder there has the same destination folder as the one of `source`.
  std::string twin(char letter) {
    const std::string folder = std::string(1, letter) + source.substr(1);
    bk::platform::ErrorCode error = 0;
    EXPECT_TRUE(bk::platform::create_folder_path(folder, error)) << folder;
    twins_.push_back(folder);
    return folder;
  }
  std::string dst(const std::string& source_path) const {
    return destination.base() + source_path.substr(2);
  }
  std::string dst_of(const std::string& relative) const { return dst(src(relative)); }

  void make_file(const std::string& path, const std::string& content, int seconds = 0) {
    ASSERT_TRUE(bktest::write_file(path, content, time_at(seconds))) << path;
  }

  std::string list_file(char type) const {
    return bk::store::list_file_name(destination.drive, destination.folder, type);
  }
  std::string list_bytes(char type) const { return bktest::read_file(list_file(type)); }
  std::vector<std::string> list_lines(char type) const { return split_lines(list_bytes(type)); }

  void append_raw_lines(char type, const std::string& lines) {
    bk::store::ListText list;
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::store::load_list(list_file(type), list, error));
    list.bytes += lines;
    bk::store::sort_lines(list);
    ASSERT_TRUE(bk::store::save_list(list_file(type), list, error));
  }

  void register_files(char type, const std::vector<std::string>& paths) {
    std::string lines;
    for (const std::string& path : paths) {
      bk::platform::FileInfo info;
      bk::platform::ErrorCode error = 0;
      ASSERT_TRUE(bk::platform::file_info(path, info, error)) << path;
      ASSERT_TRUE(bk::store::append_file_line(lines, bk::store::tab_joined_path(path), type,
                                              info.size));
    }
    append_raw_lines(type, lines);
  }

  // As registration stores a dropped folder: one line per file, a folder-only line for a
  // folder without files, subfolders too for types '3' and '5'.
  void register_folder(char type, const std::string& folder) {
    std::string lines;
    collect(type, folder, lines);
    append_raw_lines(type, lines);
  }

  void run_backup(bk::engine::RunRequest request = bk::engine::RunRequest::kCurrentAndLinks) {
    bk::engine::run_whole(run, services, table, request, destination, table.current, {});
  }

  std::vector<std::string> report_lines() const {
    std::vector<std::string> lines = split_lines(bktest::read_file(bk::store::kErrorReportFile));
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  bk::platform::FileTime write_time(const std::string& path) const {
    bk::platform::FileInfo info;
    bk::platform::ErrorCode error = 0;
    if (!bk::platform::file_info(path, info, error)) return 0;
    return info.write_time;
  }

 private:
  std::vector<std::string> twins_;

  void collect(char type, const std::string& folder, std::string& lines) {
    std::vector<bk::platform::FolderEntry> entries;
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::list_folder(folder, entries, error)) << folder;
    bool any_file = false;
    for (const auto& entry : entries) {
      if (entry.is_folder) continue;
      any_file = true;
      ASSERT_TRUE(bk::store::append_file_line(lines, folder + "\t" + entry.name, type,
                                              entry.size));
    }
    if (!any_file) {
      ASSERT_TRUE(bk::store::append_folder_only_line(lines, folder, type));
    }
    if (type != '3' && type != '5') return;
    for (const auto& entry : entries) {
      if (entry.is_folder) collect(type, folder + "\\" + entry.name, lines);
    }
  }
};

// The (SYS) line of a failed copy with `code`.
inline std::string copy_failed(bk::platform::ErrorCode code, const std::string& source_path,
                               const std::string& destination_path) {
  std::string line = bk::store::copy_failed_line(bk::platform::system_error_text(code),
                                                 source_path.substr(0, 3), destination_path);
  line.pop_back();
  return line;
}

}  // namespace bkengine
