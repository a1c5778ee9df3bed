// The user data folder after the XDG base-directory rules, with the home folder to fall back on.
#include "engine/platform/host/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::string userDataDirectory(const std::string& app,
                              const std::function<const char*(const char*)>& getenv) {
    auto read = [&](const char* name) -> std::string {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        return value ? value : "";
    };
    auto join = [&](std::string base, const std::string& rest) {
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        return base + "/" + rest;
    };
    // A relative XDG_DATA_HOME is invalid and is ignored.
    const std::string xdg = read("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return join(xdg, app);
    const std::string home = read("HOME");
    if (!home.empty() && home.front() == '/') return join(home, ".local/share/" + app);
    return "";
}

}  // namespace engine
