// StoreAside: a damaged store moved to a numbered name of its own, never over an earlier copy.
#include "engine/services/StoreAside.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine::store_aside {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Renames `from` to `to` unless `to` exists. A hard link claims the new name atomically; on a
// filesystem without hard links, a rename once nothing has the name has to do.
std::error_code renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return {};
        const std::error_code error = lastError();
        ::unlink(to.c_str());
        return error;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return lastError();
    std::error_code error;
    if (std::filesystem::exists(to, error)) return std::make_error_code(std::errc::file_exists);
    if (error) return error;
    std::filesystem::rename(from, to, error);
    return error;
}

}  // namespace

Moved moveAside(const std::string& path, int copies) {
    Moved moved;
    std::error_code error;
    for (int n = 1; n <= copies; ++n) {
        error = renameWithoutReplacing(path, copyName(path, n));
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

}  // namespace engine::store_aside
