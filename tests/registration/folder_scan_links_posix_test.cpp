// The folder scan over trees that Linux (and Wine, which hands Linux names and links through)
// can hold and Windows lists differently: symbolic links to folders, also loops back to the
// folder itself or its parent, and names with bytes below 0x20 or a backslash of their own.
// Made natively: the platform layer creates neither.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/drive_map_posix.h"
#include "platform/error_codes.h"
#include "platform/last_error.h"
#include "registration/registration_rig.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;

std::filesystem::path native(const std::string& path) {
  std::string rest = path.substr(3);
  for (char& c : rest) if (c == '\\') c = '/';
  return std::filesystem::path(bk::platform::mapped_drive_folder(path[0])) / rest;
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string invalid_name_text() {
  return bk::platform::system_error_text(bk::platform::kErrorInvalidName);
}

// a\self -> . and a\up -> ..: a walk that followed them would list the tree once per level
// without end (and the file once per level). The scan ends, registers the file once and
// gives the links no line.
TEST(FolderScanLinks, LinksToFoldersAreNotEnteredAndGetNoLine) {
  RegistrationRig rig;
  const std::filesystem::path a = native(rig.src("a"));
  std::filesystem::create_directories(a / "sub");
  std::ofstream(a / "f.txt") << "12";
  std::ofstream(a / "sub" / "g.txt") << "3";
  ASSERT_EQ(symlink(".", (a / "self").c_str()), 0);
  ASSERT_EQ(symlink("..", (a / "up").c_str()), 0);
  ASSERT_EQ(symlink("..", (a / "sub" / "back").c_str()), 0);

  for (const char type : {'3', '2'}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(rig.drop(type, {rig.src("a")}), DropOutcome::kMergePending);
    std::vector<std::string> expected = {file_line(rig.src("a"), "f.txt", type, 2)};
    if (type == '3') expected.push_back(file_line(rig.src("a\\sub"), "g.txt", type, 1));
    EXPECT_EQ(sorted(split_lines(rig.drop_lines())), sorted(expected));
    const std::vector<std::string> folders =
        type == '3' ? std::vector<std::string>{rig.src("a"), rig.src("a\\sub")}
                    : std::vector<std::string>{rig.src("a")};
    EXPECT_EQ(rig.folder_list(), folders);
    EXPECT_EQ(rig.state.list_screen.work.drop_errors, 0);
    rig.merge();
  }

  // Dropped from above, the tree with its loops is registered once as well.
  rig.drop('3', {rig.source});
  EXPECT_EQ(sorted(split_lines(rig.drop_lines())),
            sorted({folder_line(rig.source, '3'), file_line(rig.src("a"), "f.txt", '3', 2),
                    file_line(rig.src("a\\sub"), "g.txt", '3', 1)}));
}

// Names Windows never lists but Linux holds (and Wine passes through): each gets a "(SYS)"
// line with the invalid-name text instead of a line the list cannot hold (a TAB would make a
// line of three TABs, never shown and never deleted), a colon (a stream on Windows) or only
// spaces. The native layer hands a backslash of
// a name on as its escape "?u005C", which a line can hold and which reaches the file.
TEST(FolderScanLinks, NamesWithControlBytesOrABackslashAreReportedNotRegistered) {
  RegistrationRig rig;
  const std::filesystem::path d = native(rig.src("d"));
  std::filesystem::create_directories(d);
  const std::vector<std::string> bad = {"t\tab.txt", "n\nl.txt", "c\rr.txt", "x\x01y.txt",
                                        "s:tream.txt", " "};
  std::ofstream(d / "b\\s.txt") << "333";
  for (const std::string& name : bad) std::ofstream(d / name) << "1";
  std::ofstream(d / "ok.txt") << "22";
  std::filesystem::create_directories(d / "tab\tdir");
  std::ofstream(d / "tab\tdir" / "in.txt") << "1";

  ASSERT_EQ(rig.drop('3', {rig.src("d")}), DropOutcome::kMergePending);
  EXPECT_EQ(sorted(split_lines(rig.drop_lines())),
            sorted({file_line(rig.src("d"), "b?u005Cs.txt", '3', 3),
                    file_line(rig.src("d"), "ok.txt", '3', 2)}));
  EXPECT_EQ(rig.folder_list(), std::vector<std::string>{rig.src("d")});
  std::vector<std::string> expected;
  for (const std::string& name : bad) {
    expected.push_back("(SYS)" + invalid_name_text() + rig.src("d") + "\\" + name);
  }
  expected.push_back("(SYS)" + invalid_name_text() + rig.src("d") + "\\tab\tdir\\");
  std::string report = rig.report();
  ASSERT_EQ(report.rfind(today_header(), 0), 0u);
  report.erase(0, today_header().size());
  // The report's lines end with LF; names holding LF or CR split them: each is looked for.
  for (const std::string& line : expected) {
    const std::size_t at = report.find(line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
  }
  std::size_t total = 0;
  for (const std::string& line : expected) total += line.size() + 1;
  EXPECT_EQ(report.size(), total);
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, static_cast<int>(expected.size()));
}

// A network path (a drop from a network folder), a dropped path with a control byte and
// paths that name an item through an empty, "." or ".." part (the file system finds them,
// a line of them would make a run copy outside the place the source names) are refused
// with the invalid-name text; the other items of the drop go on.
TEST(FolderScanLinks, ADroppedPathNoLineCanHoldIsRefused) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  rig.make_folder(rig.src("d"));
  const std::filesystem::path tab = native(rig.src("t\tb.txt"));
  std::ofstream(tab) << "1";
  const std::vector<std::string> refused = {
      "\\\\server\\share\\a.txt", rig.src("t\tb.txt"), rig.src("d\\..\\a.txt"),
      rig.src(".\\a.txt"), rig.source + "\\\\a.txt"};
  std::vector<std::string> items = refused;
  items.push_back(rig.src("a.txt"));
  ASSERT_EQ(rig.drop('1', items), DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), file_line(rig.source, "a.txt", '1', 1));
  std::string expected = today_header();
  for (const std::string& path : refused) {
    expected += "(SYS)" + invalid_name_text() + path + "\n";
  }
  EXPECT_EQ(rig.report(), expected);
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, static_cast<int>(refused.size()));

  // A folder spelled with a "." part is refused on a folder type as well.
  rig.merge();
  ASSERT_EQ(rig.drop('3', {rig.src("d\\."), rig.src("d")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), folder_line(rig.src("d"), '3'));
}

}  // namespace
}  // namespace bkreg
