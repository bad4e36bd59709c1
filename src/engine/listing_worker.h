// A second thread that lists one folder while the caller lists another: the destination
// folder of a group is read while its source folder is read.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/folder_listing.h"

namespace bk::engine {

class ListingWorker {
 public:
  ListingWorker() = default;
  ~ListingWorker();
  ListingWorker(const ListingWorker&) = delete;
  ListingWorker& operator=(const ListingWorker&) = delete;

  // Starts listing `folder` into `into`, which the caller leaves alone until wait()
  // returns. Lists on the calling thread when no thread can be started.
  void start(const std::string& folder, FolderListing& into);

  // Returns once the listing of the last start() is complete.
  void wait();

 private:
  void serve();

  std::thread thread_;
  std::mutex lock_;
  std::condition_variable job_;   // the thread waits for a job here
  std::condition_variable done_;  // the caller waits for its end here
  bool started_ = false;
  bool stopping_ = false;
  bool busy_ = false;
  std::string folder_;
  FolderListing* into_ = nullptr;
};

}  // namespace bk::engine
