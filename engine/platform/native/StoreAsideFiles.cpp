// StoreAside: a damaged store kept under a numbered name of its own, never over an earlier copy.
#include "engine/services/StoreAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine::store_aside {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Gives the file at `from` the name `to` as well, unless `to` exists. A hard link claims the
// new name atomically; on a filesystem without hard links, a copy has to do.
std::error_code linkWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return {};
    if (errno != EPERM && errno != EOPNOTSUPP) return lastError();
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error);
    return error;
}

}  // namespace

Moved keepAside(const std::string& path, int copies) {
    Moved moved;
    std::error_code error;
    for (int n = 1; n <= copies; ++n) {
        error = linkWithoutReplacing(path, copyName(path, n));
        if (!error) {
            moved.aside = copyName(path, n);
            break;
        }
        if (error != std::errc::file_exists) break;
    }
    if (moved.aside.empty()) {
        moved.why =
            error == std::errc::file_exists ? everyNameTaken(path, copies) : error.message();
        return moved;
    }
    // A journal left beside the damaged file belongs to it, not to the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (!std::filesystem::exists(path + suffix, ignored)) continue;
        std::filesystem::rename(path + suffix, moved.aside + suffix, ignored);
        if (ignored) std::filesystem::remove(path + suffix, ignored);
    }
    return moved;
}

void syncFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine::store_aside
