// WritableFolder: the shared writable path pointed at a test's folder for as long as it lives.
#pragma once

#include <string>

#include "engine/assets/FileUtils.h"

namespace engine::testing {

// Points the file utilities' writable path at a folder and, when it goes, back where it was:
// a path left pointing at a test's removed folder would have the next test that sets the path
// make that folder again, and leave it behind.
class WritableFolder {
  public:
    explicit WritableFolder(const std::string& dir)
        : previous_(FileUtils::getInstance()->getWritablePath()) {
        FileUtils::getInstance()->setWritablePath(dir);
    }
    ~WritableFolder() { FileUtils::getInstance()->setWritablePath(previous_); }
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;

  private:
    std::string previous_;
};

}  // namespace engine::testing
