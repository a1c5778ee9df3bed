// A data folder of a run's own in the temporary folder, removed with all it holds at the end.
#pragma once

#include <string>

namespace driver {

// A data folder made for one headless run, removed with all it holds when the run ends: a run
// that names no --data leaves nothing behind.
class FreshDataFolder {
  public:
    FreshDataFolder();
    ~FreshDataFolder();
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    // The folder, or "." when none could be made.
    std::string path() const { return path_.empty() ? "." : path_; }

  private:
    std::string path_;
};

}  // namespace driver
