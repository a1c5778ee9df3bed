// A folder removed when SIGINT, SIGTERM or SIGHUP stops the run, which then ends as asked.
#pragma once

#include <string>
#include <thread>

namespace driver {

// While it lives, a stop signal (SIGINT, SIGTERM, SIGHUP) removes the folder and then ends the
// process as that signal asks, so that a headless run stopped by Ctrl-C, a timeout or a closed
// terminal leaves nothing behind. Make it before any other thread starts: the signals are
// blocked in this thread and in every thread started after it, and one thread of its own waits
// for them.
class FolderRemovedOnStop {
  public:
    explicit FolderRemovedOnStop(std::string folder);
    ~FolderRemovedOnStop();
    FolderRemovedOnStop(const FolderRemovedOnStop&) = delete;
    FolderRemovedOnStop& operator=(const FolderRemovedOnStop&) = delete;

  private:
    std::string folder_;
    std::thread waiter_;
};

}  // namespace driver
