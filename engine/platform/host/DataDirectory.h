// userDataDirectory: where a desktop or page host keeps the store and saved pictures.
#pragma once

#include <functional>
#include <string>

namespace engine {

// The per-user data directory of an application on the desktop, after the XDG base-directory
// rules: $XDG_DATA_HOME/app when that is an absolute path, else $HOME/.local/share/app; "" when
// neither variable helps. `getenv` is the environment to read (the process's by default).
std::string userDataDirectory(const std::string& app,
                              const std::function<const char*(const char*)>& getenv = {});

}  // namespace engine
