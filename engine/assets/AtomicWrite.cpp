// Atomic writes through a temporary named after the writing process, and clearing the
// temporaries of processes that died before their rename.
#include "engine/assets/AtomicWrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp-";
// How many entries a start-up sweep looks at, so that a huge data folder cannot stall it.
constexpr std::size_t kSweptEntries = 10000;

// "NAME.tmp-PID-N": the PID of the writer, or 0 when the name is not a temporary's.
pid_t writerOf(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
    long pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return 0;
        if (i < dash && pid < 100000000) pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

bool processIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// True when nothing is at path, or a regular file that a rename may replace.
bool mayReplace(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (path.empty() || path.back() == '/' || !mayReplace(path)) return false;
    // Unique within the process and across processes writing the same directory.
    static std::atomic<unsigned> counter{0};
    const std::string tmp = path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1));
    std::FILE* f = std::fopen(tmp.c_str(), "wbx");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // Checked again just before the rename: something may have been put at path meanwhile.
    if (ok) ok = mayReplace(path) && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

std::size_t removeLeftoverWrites(const std::string& dir) {
    std::size_t removed = 0;
    std::size_t seen = 0;
    const auto sweep = [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) return;
        const pid_t writer = writerOf(entry.path().filename().string());
        if (writer <= 0 || writer == ::getpid() || !processIsGone(writer)) return;
        if (fs::remove(entry.path(), ec)) ++removed;
    };
    // The folder itself (the store, saved pictures) and the copies taken out of an archive,
    // which lie in folders of their own below it.
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end && ++seen <= kSweptEntries;
         it.increment(ec))
        sweep(*it);
    const fs::path copies = fs::path(dir) / kArchiveCopiesFolder;
    for (fs::recursive_directory_iterator it(copies, ec), end;
         !ec && it != end && ++seen <= kSweptEntries; it.increment(ec))
        sweep(*it);
    return removed;
}

}  // namespace engine
