// Drive letters for tests: fresh folders on P, Q and R, small drives S and T, unmapped X.
//
// Natively the letters are mapped to temporary folders for the object's lifetime (S and T
// to 8 MiB tmpfs mounts when the test runs as root). Under Wine the prefix already maps
// P, Q, R to folders and S, T to 8 MiB tmpfs (as root); X is never mapped. Every drive
// has the volume label "BK" followed by its letter ("BKP").
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bktest {

class TestDrives {
 public:
  static constexpr char kUnmappedLetter = 'X';

  TestDrives();
  ~TestDrives();
  TestDrives(const TestDrives&) = delete;
  TestDrives& operator=(const TestDrives&) = delete;

  // "P:\" for 'P'.
  static std::string root(char letter);

  // A unique path "P:\<unique>" on `letter` that does not exist yet; removed at the end
  // if something made it. Letters P, Q, R; S and T after small_drive() said yes.
  std::string fresh_path(char letter);

  // fresh_path(), created as a folder.
  std::string fresh_folder(char letter);

  // Makes the 8 MiB drive `letter` ('S' or 'T') ready and this test its only user until
  // the end; false when the machine has none (the test should GTEST_SKIP).
  bool small_drive(char letter);

 private:
  struct Native;
  std::unique_ptr<Native> native_;
  std::vector<std::string> handed_out_;
};

}  // namespace bktest

// Skips the current test when the small drive `letter` is not available.
#define BKTEST_REQUIRE_SMALL_DRIVE(drives, letter)                               \
  do {                                                                             \
    if (!(drives).small_drive(letter)) GTEST_SKIP() << "no small drive " << (letter); \
  } while (0)
