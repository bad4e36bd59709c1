// Type '1' lists over real folders: first copies, updates, vanished sources, the .eml
// option, damaged lines and unsafe paths.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "store/list_line.h"

namespace bkengine {
namespace {

using bk::engine::RunRequest;

// Runs whole backups against real folders and checks three results of each run: the copies at the
// destination, the bytes of the type '1' list and the lines of the report. A test builds an
// EngineRig, makes source files with set write times, puts them in the list, then calls
// run_backup, often changing the sources in between and running again. rig.dst maps a source path
// to its copy's path. Registration has to come before the run, and callbacks on on_pump or options
// on rig.run are set before the run they are to affect. Abort tests raise rig.run.abort from
// inside the running backup.
TEST(FileEntries, FirstRunCopiesWithTheSourceTimeAndLaterRunsUpdateOnlyChangedFiles) {
  EngineRig rig;
  const std::string a = rig.src("docs\\a.txt");
  const std::string b = rig.src("docs\\表\\b.txt");
  rig.make_file(a, "alpha", 10);
  rig.make_file(b, "bravo!", 20);
  rig.register_files('1', {a, b});

  rig.run_backup();
  EXPECT_TRUE(rig.report_lines().empty());
  EXPECT_EQ(bktest::read_file(rig.dst(a)), "alpha");
  EXPECT_EQ(bktest::read_file(rig.dst(b)), "bravo!");
  EXPECT_EQ(rig.write_time(rig.dst(a)), time_at(10));
  EXPECT_EQ(rig.write_time(rig.dst(b)), time_at(20));
  const std::string first_list = rig.list_bytes('1');

  // Changed at the source: copied over the copy, new size in the list, time carried over.
  rig.make_file(a, "alpha, longer now", 30);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(a)), "alpha, longer now");
  EXPECT_EQ(rig.write_time(rig.dst(a)), time_at(30));
  const std::vector<std::string> lines = rig.list_lines('1');
  ASSERT_EQ(lines.size(), 2u);
  // The last 14 characters are the type digit '1' and the size in 13 digits. "alpha, longer now"
  // has 17 characters, so the field ends in 17.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 14), "10000000000017");
  EXPECT_NE(rig.list_bytes('1'), first_list);
  // No temporary copy is left beside the replaced one.
  std::vector<bk::platform::FolderEntry> entries;
  bk::platform::ErrorCode error = 0;
  // substr(2) drops the drive letter and colon, so a source at P:\x has its copies under the
  // destination folder in \x.
  ASSERT_TRUE(bk::platform::list_folder(rig.destination.base() + rig.source.substr(2) + "\\docs",
                                        entries, error));
  for (const auto& entry : entries) EXPECT_EQ(entry.name.find("~$bk"), std::string::npos);
}

// A copy takes over the read-only attribute of its source, so the next update has to replace a
// file that is itself read-only. Both a file list and a folder list are run.
TEST(FileEntries, ReadOnlyCopyIsUpdatedWhenItsSourceChanges) {
  for (char type : {'1', '2'}) {
    EngineRig rig;
    const std::string a = rig.src("ro\\a.txt");
    rig.make_file(a, "first", 10);
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::set_read_only(a, true, error));
    if (type == '1') {
      rig.register_files(type, {a});
    } else {
      rig.register_folder(type, rig.src("ro"));
    }
    rig.run_backup();
    bk::platform::FileInfo info;
    ASSERT_TRUE(bk::platform::file_info(rig.dst(a), info, error));
    // Without a read-only copy here the second run would prove nothing, so the test stops if the
    // attribute was not carried over.
    ASSERT_TRUE(info.read_only);

    // Only the source is made writable again, so that the test can rewrite it. The copy is still
    // read-only when the second run starts.
    ASSERT_TRUE(bk::platform::set_read_only(a, false, error));
    rig.make_file(a, "second", 20);
    rig.run_backup();
    EXPECT_TRUE(rig.report_lines().empty()) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(a)), "second") << type;
    EXPECT_EQ(rig.write_time(rig.dst(a)), time_at(20)) << type;
  }
}

// The write time decides whether a file is copied. Both sides have time 10, so the copy keeps its
// 3 bytes although the source has 11.
TEST(FileEntries, SameTimeDifferentSizeIsNotCopied) {
  EngineRig rig;
  const std::string a = rig.src("a.txt");
  rig.make_file(a, "source text", 10);
  rig.register_files('1', {a});
  rig.make_file(rig.dst(a), "old", 10);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(a)), "old");
}

// A file list never deletes at the destination: the line of the lost file goes, while the copy
// made by the first run stays readable.
TEST(FileEntries, VanishedSourceFileLeavesTheListButItsCopyStays) {
  EngineRig rig;
  const std::string a = rig.src("a.txt");
  const std::string b = rig.src("b.txt");
  rig.make_file(a, "a", 1);
  rig.make_file(b, "b", 2);
  rig.register_files('1', {a, b});
  rig.run_backup();
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_file(b, error));
  rig.run_backup();
  const std::vector<std::string> lines = rig.list_lines('1');
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("a.txt"), std::string::npos);
  EXPECT_EQ(bktest::read_file(rig.dst(b)), "b");
}

// The source goes before the first run, so nothing is copied and the only line is dropped. The
// list file is then removed rather than left empty, and a vanished source is not reported as an
// error.
TEST(FileEntries, ListWhoseEveryLineGoesIsDeleted) {
  EngineRig rig;
  const std::string gone = rig.src("gone\\a.txt");
  rig.make_file(gone, "a", 1);
  rig.register_files('1', {gone});
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_tree(rig.src("gone"), error));
  rig.run_backup();
  EXPECT_FALSE(bktest::exists(rig.list_file('1')));
  EXPECT_TRUE(rig.report_lines().empty());
}

TEST(FileEntries, FileFromADriveRootLandsInTheDestinationFolder) {
  EngineRig rig;
  // The file lies directly in the root of P:, so its folder field has no folder name after the
  // colon. Its copy is expected directly under the destination's base folder.
  const std::string root_file = rig.drives.fresh_path('P') + ".txt";
  rig.make_file(root_file, "root", 5);
  rig.register_files('1', {root_file});
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.destination.base() + root_file.substr(2)), "root");
  bk::platform::ErrorCode error = 0;
  // The result is ignored on purpose of tidying only: a failed delete here does not fail the test.
  bk::platform::delete_file(root_file, error);
}

// The copy (time 10) is older than the source (time 50), so an ordinary run replaces it. With the
// option on it has to survive, and sparing it is not reported.
TEST(FileEntries, EmlOptionKeepsAnExistingEmlCopy) {
  for (bool option : {true, false}) {
    EngineRig rig;
    rig.run.eml_option = option;
    const std::string mail = rig.src("x.eml");
    rig.make_file(mail, "new mail", 50);
    rig.register_files('1', {mail});
    rig.make_file(rig.dst(mail), "old mail", 10);
    rig.run_backup();
    EXPECT_EQ(bktest::read_file(rig.dst(mail)), option ? "old mail" : "new mail");
    EXPECT_TRUE(rig.report_lines().empty());
  }
}

// Three files separate the conditions of the option: x.eml has a copy and is spared, u.EML has a
// copy but an upper-case extension and is updated, n.eml has no copy yet and is copied as usual.
TEST(FileEntries, EmlOptionSparesOnlyAnExistingCopyWithTheLowerCaseExtension) {
  EngineRig rig;
  rig.run.eml_option = true;
  const std::string kept = rig.src("m\\x.eml");
  const std::string upper = rig.src("m\\u.EML");
  const std::string fresh = rig.src("m\\n.eml");
  rig.make_file(kept, "new mail", 50);
  rig.make_file(upper, "new upper", 50);
  rig.make_file(fresh, "first mail", 50);
  rig.register_files('1', {kept, upper, fresh});
  rig.make_file(rig.dst(kept), "old", 10);
  rig.make_file(rig.dst(upper), "old", 10);
  const std::string before = rig.list_bytes('1');

  rig.run_backup();
  EXPECT_TRUE(rig.report_lines().empty());
  EXPECT_EQ(bktest::read_file(rig.dst(kept)), "old");
  EXPECT_EQ(rig.write_time(rig.dst(kept)), time_at(10));
  EXPECT_EQ(bktest::read_file(rig.dst(upper)), "new upper");
  EXPECT_EQ(rig.write_time(rig.dst(upper)), time_at(50));
  EXPECT_EQ(bktest::read_file(rig.dst(fresh)), "first mail");
  EXPECT_EQ(rig.write_time(rig.dst(fresh)), time_at(50));
  // Sizes as registered: the spared copy and the new copy were not updates.
  EXPECT_EQ(rig.list_bytes('1'), before);
}

// The size in the list follows the source even when the copy fails, and the line is kept so that a
// later run still knows the file.
TEST(FileEntries, FailedUpdateKeepsTheLineWithItsNewSize) {
  EngineRig rig;
  const std::string a = rig.src("a.txt");
  rig.make_file(a, "registered", 10);
  rig.register_files('1', {a});
  // A folder where the copy should be: the update's copy cannot replace it.
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(rig.dst(a) + "\\", error));
  rig.make_file(a, "changed, longer", 20);

  rig.run_backup();
  const std::vector<std::string> report = rig.report_lines();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].substr(0, 5), "(SYS)");
  // The report line ends with " > " and the copy's path; the 3 in the length counts the characters
  // of that separator.
  EXPECT_EQ(report[0].substr(report[0].size() - (3 + rig.dst(a).size())), " > " + rig.dst(a));
  // The line is the status digit 2, the folder, the name, then the type digit 1 with a 13-digit
  // size. "changed, longer" has 15 characters, where "registered" had 10.
  EXPECT_EQ(rig.list_lines('1'), (std::vector<std::string>{"2" + rig.source + "\ta.txt\t10000000000015"}));
  EXPECT_TRUE(bk::platform::folder_exists(rig.dst(a)));
  std::vector<bk::platform::FolderEntry> entries;
  ASSERT_TRUE(bk::platform::list_folder(rig.dst(rig.source), entries, error));
  ASSERT_EQ(entries.size(), 1u);  // no temporary copy left beside it
  EXPECT_EQ(entries[0].name, "a.txt");
}

TEST(FileEntries, DamagedAndUnsafeLinesAreReportedSkippedAndKept) {
  EngineRig rig;
  const std::string good = rig.src("good.txt");
  rig.make_file(good, "good", 1);
  rig.register_files('1', {good});
  // A sibling of the destination folder that an unsafe line would reach.
  const std::string sibling = rig.drives.fresh_folder('Q');
  const std::string sibling_name = sibling.substr(3);
  rig.make_file(sibling + "\\keep.txt", "keep", 1);
  const std::string escape_source = rig.src("x.txt");
  // The line with the short tail names this existing file, so it has to be refused for its size
  // field and not dropped for a missing source.
  rig.make_file(escape_source, "escape", 1);

  // A well-formed tail: type digit 1, size 1 in 13 digits, and the LF. Lines that end in it are
  // damaged only in their folder or name.
  const std::string size = "\t10000000000001\n";
  const std::vector<std::string> damaged = {
      "2P:\\..\\" + sibling_name + "\tkeep.txt" + size,  // parent component
      "2P:\\a\\\\b\tc.txt" + size,                      // empty component
      "2P:\\a\\.\\b\tc.txt" + size,                     // "." component
      "2P:\\a\\.. \tc.txt" + size,                      // ".." once trailing space is dropped
      "2P:" + rig.source.substr(2) + "\t..\\..\\x.txt" + size,  // name with a path in it
      "2P:" + rig.source.substr(2) + "\t.." + size,     // name ".."
      "2P:" + rig.source.substr(2) + "/..\tx.txt" + size,  // slash
      "2P" + rig.source.substr(2) + "\tx.txt" + size,   // no colon
      "2P:dir\tx.txt" + size,                           // drive-relative
      "21:" + rig.source.substr(2) + "\tx.txt" + size,  // no drive letter
      "2@:" + rig.source.substr(2) + "\ty.txt" + size,  // the byte before 'A'
      "2" + rig.source + "\tx.txt\t1\n",                // short tail
      "2no tabs at all\n",
  };
  std::string raw;
  for (const std::string& line : damaged) raw += line;
  rig.append_raw_lines('1', raw);
  const std::string before = rig.list_bytes('1');

  rig.run_backup();
  const std::vector<std::string> report = rig.report_lines();
  // Equal counts, together with the search below, mean one report for each damaged line and none
  // for the good one. The search does not depend on the order of the reports.
  ASSERT_EQ(report.size(), damaged.size());
  for (const std::string& line : damaged) {
    // The report quotes the list line without its status digit and LF, hence the start at 1 and
    // the length less 2. pop_back then drops the last character of the built line, as report_lines
    // returns lines without their ends.
    std::string expected = bk::store::access_denied_line(line.substr(1, line.size() - 2));
    expected.pop_back();
    EXPECT_NE(std::find(report.begin(), report.end(), expected), report.end()) << expected;
  }
  EXPECT_EQ(bktest::read_file(rig.dst(good)), "good");
  // Damaged lines are kept byte for byte, unlike lines of vanished sources, which leave the list.
  EXPECT_EQ(rig.list_bytes('1'), before);
  EXPECT_EQ(bktest::read_file(sibling + "\\keep.txt"), "keep");
  // The folder field with "/.." would climb one level, out of the source's copy and into the
  // destination folder itself.
  EXPECT_FALSE(bktest::exists(rig.destination.base() + "\\x.txt"));
  // The name "..\..\x.txt" would climb two levels, past the destination folder to the root of Q:.
  EXPECT_FALSE(bktest::exists(bktest::TestDrives::root('Q') + "x.txt"));
}

TEST(FileEntries, GarbageListsAreReportedLineByLineAndNeverCrash) {
  const std::string size = "\t10000000000001";
  // The first text gives its length, 9, because a string built from a plain literal would end at
  // the NUL and lose the part under test.
  const std::vector<std::string> texts = {
      std::string("2P:\\a\0b\tc", 9) + size + "\n",  // NUL inside
      "2P:\\a\tc\r" + size + "\n",                // a CR before the size field
      "2\t\t10000000000001\n",                       // empty fields
      "\n\n\n",
      "2P:\\a\tc\t9" + std::string(13, '0') + "\n",  // type digit out of range
      "7P:\\a\tc" + size + "\n",                   // unknown status
      "2P:\\a\t\b\b\b\t10000000000000\n2P:\\a\t\b\b" + size + "\n",
      std::string(3000, '\t') + "\n",
  };
  for (const std::string& text : texts) {
    // A new rig for each text and type keeps one garbage list from affecting the next. The texts
    // are written straight to the list file, past the registration that would only produce sound
    // lines.
    for (char type : {'1', '2', '5'}) {
      EngineRig rig;
      ASSERT_TRUE(bktest::write_file(rig.list_file(type), text));
      rig.run_backup();
      const std::vector<std::string> report = rig.report_lines();
      // The difference of the two addresses is the index of the text, printed because the texts
      // hold unprintable bytes.
      EXPECT_FALSE(report.empty()) << type << " " << &text - &texts[0];
      // Garbage has to be caught while the line is checked, which gives "(PGM)"; a "(SYS)" line
      // would mean that the engine had gone on to a file operation that failed.
      for (const std::string& line : report) EXPECT_EQ(line.substr(0, 5), "(PGM)") << line;
    }
  }
}

TEST(FileEntries, AbortDuringTheThirdOfTenCopiesStopsTheList) {
  // Without the copy stage the engine copies the files one after the other.
  EngineRig rig;
  rig.run.copy_threads = 0;
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i) {
    files.push_back(rig.src("f" + std::to_string(i) + ".bin"));
    rig.make_file(files.back(), std::string(5 << 20, static_cast<char>('a' + i)), i);
  }
  rig.register_files('1', files);
  int copies_seen = 0;
  std::string last_file;
  // The callback may run many times during one copy, so a file is counted only when the progress
  // text changes. The third change is files[2], and the abort is raised while that file is in
  // progress.
  rig.on_pump = [&] {
    const std::string file = rig.progress.file_text();
    if (file != last_file) {
      last_file = file;
      ++copies_seen;
    }
    if (copies_seen == 3) rig.run.abort = true;
  };
  rig.run_backup();
  EXPECT_TRUE(bktest::exists(rig.dst(files[0])));
  EXPECT_TRUE(bktest::exists(rig.dst(files[1])));
  EXPECT_FALSE(bktest::exists(rig.dst(files[2])));
  for (int i = 3; i < 10; ++i) EXPECT_FALSE(bktest::exists(rig.dst(files[i]))) << i;
  const std::vector<std::string> report = rig.report_lines();
  ASSERT_EQ(report.size(), 1u);
  // Only the interrupted copy is reported. The seven files after it are not tried, so they add no
  // lines.
  EXPECT_EQ(report[0], copy_failed(bk::platform::kErrorRequestAborted, files[2],
                                   rig.dst(files[2])));
  // An abort must not be taken for vanished sources: all ten lines stay, including those of files
  // never copied.
  EXPECT_EQ(rig.list_lines('1').size(), 10u);
}

TEST(FileEntries, AbortedUpdateKeepsThePreviousCopy) {
  EngineRig rig;
  const std::string big = rig.src("big.bin");
  rig.make_file(big, std::string(8 << 20, 'o'), 1);
  rig.register_files('1', {big});
  rig.run_backup();
  // The first copy has to be in place, or the later checks that it survived would have nothing to
  // compare.
  ASSERT_EQ(rig.write_time(rig.dst(big)), time_at(1));

  rig.make_file(big, std::string(9 << 20, 'n'), 2);
  int calls = 0;
  rig.on_pump = [&] {
    // calls goes up only while the progress shows this file, since && skips the increment
    // otherwise. The abort comes at the second such call, after the update has begun.
    if (rig.progress.file_text() == big && ++calls == 2) rig.run.abort = true;
  };
  rig.run_backup();
  const std::vector<std::string> report = rig.report_lines();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0], copy_failed(bk::platform::kErrorRequestAborted, big, rig.dst(big)));
  // The old 8 MiB of 'o' must be whole, with no 'n' from the new 9 MiB, because an update reaches
  // the copy's own name only once it is complete.
  EXPECT_EQ(bktest::read_file(rig.dst(big)), std::string(8 << 20, 'o'));
  EXPECT_EQ(rig.write_time(rig.dst(big)), time_at(1));
  std::vector<bk::platform::FolderEntry> entries;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::list_folder(rig.dst(rig.source), entries, error));
  // A single entry shows that the unfinished temporary copy was removed after the abort.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "big.bin");
}

// Paths under the destination of any length are copied, updated through the temporary
// copy beside them, and deleted (a mirror's lost file and lost folder, a leftover temporary
// copy): 259 to 1,000 characters, in folders of at most 201 characters.
TEST(FileEntries, PathsOfAnyLengthAreCopiedUpdatedAndDeleted) {
  for (char type : {'1', '3'}) {
    // 259 characters is the longest path that fits the classic Windows limit of 260, which counts
    // the ending NUL; 260 and 261 lie just past it.
    for (std::size_t length : {259u, 260u, 261u, 400u, 1000u}) {
      EngineRig rig;
      const std::string context = std::string(1, type) + " " + std::to_string(length);
      std::string sub = rig.src("lim");
      std::size_t remaining = length - rig.dst(sub).size() - 2;  // "\\a" ends the path
      // Each turn adds a backslash and 200 letters, 201 in all. If the copy's path starts at 60
      // characters and length is 400, remaining goes from 338 to 137, and 60 + 201 + 137 + 2 is
      // 400. The loop leaves at least 2, so the last folder name is never empty. The start must be
      // shorter than length by at least 4, as remaining is unsigned and would wrap.
      for (; remaining > 202; remaining -= 201) sub += "\\" + std::string(200, 'd');
      sub += "\\" + std::string(remaining - 1, 'e');
      const std::string file = sub + "\\a";
      const std::string lost = sub + "\\b";
      const std::string lost_folder = sub + "\\gone";
      ASSERT_EQ(rig.dst(file).size(), length);
      rig.make_file(file, "one", 1);
      rig.make_file(lost, "b", 1);
      rig.make_file(lost_folder + "\\c", "c", 1);
      if (type == '1') {
        rig.register_files(type, {file, lost, lost_folder + "\\c"});
      } else {
        rig.register_folder(type, sub);
      }
      rig.run_backup();
      EXPECT_EQ(bktest::read_file(rig.dst(file)), "one") << context;
      EXPECT_EQ(rig.write_time(rig.dst(file)), time_at(1)) << context;
      // Made at the destination between the two runs, so it stands for a temporary copy that an
      // earlier, stopped run left there.
      const std::string leftover = rig.dst(sub + "\\~$bk7.tmp");
      rig.make_file(leftover, "left by a stopped run", 1);

      rig.make_file(file, "two", 2);
      bk::platform::ErrorCode error = 0;
      ASSERT_TRUE(bk::platform::delete_file(lost, error)) << context;
      ASSERT_TRUE(bk::platform::delete_tree(lost_folder, error)) << context;
      rig.run_backup();
      const std::vector<std::string> report = rig.report_lines();
      EXPECT_TRUE(report.empty()) << context << " " << (report.empty() ? "" : report[0]);
      EXPECT_EQ(bktest::read_file(rig.dst(file)), "two") << context;
      EXPECT_EQ(rig.write_time(rig.dst(file)), time_at(2)) << context;
      const std::vector<std::string> lines = rig.list_lines(type);
      ASSERT_EQ(lines.size(), 1u) << context;
      // file_line ends with an LF that list_lines strips, so it is added back. The size 3 is that
      // of "two".
      EXPECT_EQ(lines[0] + "\n", file_line(type, sub, "a", 3)) << context;
      // A mirror deletes the lost copies; a file list keeps them.
      EXPECT_EQ(bktest::exists(rig.dst(lost)), type == '1') << context;
      EXPECT_EQ(bktest::exists(rig.dst(lost_folder)), type == '1') << context;
      // A folder list sweeps the leftover; the update's own temporary copy is gone.
      EXPECT_EQ(bktest::exists(leftover), type == '1') << context;
      EXPECT_FALSE(bktest::exists(rig.dst(sub + "\\~$bk1.tmp"))) << context;
    }
  }
}

}  // namespace
}  // namespace bkengine
