// What listing the folders alone costs: the floor under an unchanged run, which lists every
// folder of the source and of the destination once and does little else. For the Wine bench
// (tests/bench/endrun_wine_bench.sh), beside endrun.exe's unchanged run of the same trees.
//
//   folder_listing_floor.exe THREADS ROOT [ROOT...]
//
// Collects every folder below each ROOT (a drive path, code page 932), then lists them all
// with the engine's own folder listing on THREADS threads (0: as many as the engine reads
// ahead with), and prints
//   folders N entries N threads N seconds S
// timed from the first listing to the last; exit code 2 on a bad command line.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/folder_prefetch.h"
#include "platform/files.h"

namespace {

void collect_folders(const std::string& folder, std::vector<std::string>& folders) {
  std::vector<bk::platform::FolderEntry> entries;
  bk::platform::ErrorCode error = 0;
  if (!bk::platform::list_folder(folder, entries, error)) return;
  folders.push_back(folder);
  for (const bk::platform::FolderEntry& entry : entries) {
    if (entry.is_folder && !entry.is_link) collect_folders(folder + "\\" + entry.name, folders);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int threads = argc > 2 ? std::atoi(argv[1]) : -1;
  if (threads == 0) threads = static_cast<int>(bk::engine::read_ahead_threads());
  if (threads < 1) {
    std::fprintf(stderr, "usage: folder_listing_floor.exe THREADS ROOT [ROOT...]\n");
    return 2;
  }
  std::vector<std::string> folders;
  for (int i = 2; i < argc; ++i) collect_folders(argv[i], folders);

  std::atomic<std::size_t> next{0}, entries{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      std::vector<bk::platform::FolderEntry> listing;
      bk::platform::ErrorCode error = 0;
      for (std::size_t i = next++; i < folders.size(); i = next++) {
        if (bk::platform::list_folder(folders[i], listing, error)) entries += listing.size();
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("folders %zu entries %zu threads %d seconds %.3f\n", folders.size(),
              entries.load(), threads, took.count());
  return 0;
}
