#include "engine/assets/FileUtils.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Said once, when the folder is given, rather than once for every file it then fails to give.
void reportIfMissing(const std::string& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec))
        logError("FileUtils: the asset folder \"%s\" does not exist; nothing can be read from it",
                 dir.c_str());
}

}  // namespace

FileUtils* FileUtils::sharedFileUtils() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    writablePath_ = withTrailingSlash(ec ? std::string("./") : cwd.string());
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) {
        reportIfMissing(p);
        searchPaths_.push_back(withTrailingSlash(std::move(p)));
    }
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path) {
    reportIfMissing(path);
    searchPaths_.push_back(withTrailingSlash(path));
    purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    if (auto it = fullPathCache_.find(filename); it != fullPathCache_.end()) return it->second;

    auto remember = [&](std::string full) {
        fullPathCache_.emplace(filename, full);
        return full;
    };
    if (searchPaths_.empty()) {
        if (isRegularFile(filename)) return remember(filename);
        return {};
    }
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return remember(std::move(candidate));
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) {
    const std::string full = fullPathForFilename(filename);
    return !full.empty() && isRegularFile(full);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& filename) {
    const std::string full = fullPathForFilename(filename);
    if (full.empty() || !isRegularFile(full)) return std::nullopt;
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    writablePath_ = withTrailingSlash(dir.empty() ? std::string("./") : dir);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::uint8_t* data,
                                    std::size_t size) {
    if (path.empty() || path.back() == '/') return false;
    // Unique within the process and across processes writing the same directory.
    static std::atomic<unsigned> counter{0};
    const std::string tmp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace engine
