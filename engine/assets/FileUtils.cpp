// FileUtils: search paths, archive paths, names kept inside, and reading and writing files.
#include "engine/assets/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Turns a file name into a full path by trying the search paths in order, then reads it from disk
// or from the archive that path lies in. archives_ runs parallel to searchPaths_, so index i in
// both describes the same search path. Found paths are cached, and changing the search paths
// empties that cache. Where a real file is needed, an archive entry is copied below the writable
// path, through the same temporary-and-rename write that other callers can use.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Compares backwards from the last character, lowering only the path's side, so "Game.ZIP"
// matches. The path must be longer than the extension, so a bare ".zip" does not.
bool endsWithArchiveExtension(const std::string& path) {
    auto endsWith = [&](const std::string& ext) {
        return path.size() > ext.size() &&
               std::equal(ext.rbegin(), ext.rend(), path.rbegin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return endsWith(".zip") || endsWith(".apk");
}

}  // namespace

// A search path inside an archive: "game.zip", or a folder in one, "app.apk/assets".
FileUtils::ArchivePath FileUtils::archivePathFor(const std::string& path) {
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Tries the whole path first, then each shorter one ending before a slash. "app.apk/assets"
    // fails as a file, then end becomes 7 and "app.apk" is tested, leaving "assets/" as the
    // folder. A folder on disk that is merely named like an archive is passed over, as it is not a
    // regular file.
    for (std::size_t end = dir.size(); end != std::string::npos && end > 0;
         end = dir.rfind('/', end - 1)) {
        const std::string file = dir.substr(0, end);
        if (!endsWithArchiveExtension(file) || !isRegularFile(file)) continue;
        ArchivePath found;
        found.archive = AssetArchive::open(file);
        // Tells an archive that failed to open from a plain folder, so that addSearchPath does not
        // report it a second time.
        found.refused = !found.archive;
        if (end < dir.size()) found.folder = dir.substr(end + 1) + "/";
        return found;
    }
    return {};
}

namespace {

// A name inside an archive that may be copied below the writable path: no way out of it.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    // Whole path components are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// Said once, when the folder is given, rather than once for every file it then fails to give.
void reportIfNoFolder(const std::string& dir) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status))
        logError("FileUtils: the asset folder \"%s\" does not exist; nothing can be read from it",
                 dir.c_str());
    else if (!fs::is_directory(status))
        logError(
            "FileUtils: the asset folder \"%s\" is a file, not a folder or a .zip or .apk "
            "archive; nothing can be read from it",
            dir.c_str());
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    writablePath_ = withTrailingSlash(ec ? std::string("./") : cwd.string());
}

FileUtils::~FileUtils() = default;

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    archives_.clear();
    for (const auto& p : paths) addSearchPath(p);
    // addSearchPath purges too, but with an empty list it never runs, and old look-ups would
    // survive without this.
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path) {
    ArchivePath inArchive = archivePathFor(path);
    // An archive that would not open has said why already.
    if (!inArchive.archive && !inArchive.refused) reportIfNoFolder(path);
    // Pushed even when there is no archive, since fullPathForFilename indexes both vectors with
    // the same i.
    archives_.push_back(std::move(inArchive));
    searchPaths_.push_back(withTrailingSlash(path));
    purgeCachedEntries();
}

AssetArchive* FileUtils::archiveFor(const std::string& full, std::string& inside) const {
    for (const ArchivePath& searched : archives_) {
        AssetArchive* archive = searched.archive.get();
        if (!archive) continue;
        // The slash keeps "game.zip" from claiming a path such as "game.zip2/a.png".
        const std::string prefix = archive->path() + "/";
        if (full.size() > prefix.size() && full.compare(0, prefix.size(), prefix) == 0) {
            inside = full.substr(prefix.size());
            return archive;
        }
    }
    return nullptr;
}

bool FileUtils::exists(const std::string& full) const {
    std::string inside;
    if (AssetArchive* archive = archiveFor(full, inside)) return archive->contains(inside);
    return isRegularFile(full);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    if (auto it = fullPathCache_.find(filename); it != fullPathCache_.end()) return it->second;

    auto remember = [&](std::string full) {
        // Only names that were found are stored; a miss is searched for again next time, so a file
        // created later is still picked up.
        fullPathCache_.emplace(filename, full);
        return full;
    };
    if (searchPaths_.empty()) {
        if (isRegularFile(filename)) return remember(filename);
        return {};
    }
    for (std::size_t i = 0; i < searchPaths_.size(); ++i) {
        std::string candidate = searchPaths_[i] + filename;
        // The archive is asked for the folder plus the name, "assets/a.png", while the candidate
        // remembered is the full "app.apk/assets/a.png", which archiveFor later splits again.
        const bool found = archives_[i].archive
                               ? archives_[i].archive->contains(archives_[i].folder + filename)
                               : isRegularFile(candidate);
        if (found) return remember(std::move(candidate));
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) {
    const std::string full = fullPathForFilename(filename);
    // The second check matters for absolute paths, which come back without being looked up, and
    // for cached files deleted since.
    return !full.empty() && exists(full);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& filename) {
    const std::string full = fullPathForFilename(filename);
    if (full.empty()) return std::nullopt;
    std::string inside;
    if (AssetArchive* archive = archiveFor(full, inside)) return archive->read(inside);
    return readFileOnDisk(full);
}

std::string FileUtils::pathOnDisk(const std::string& filename) {
    const std::string full = fullPathForFilename(filename);
    std::string inside;
    if (full.empty() || archiveFor(full, inside)) return {};
    return full;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFileOnDisk(const std::string& full) {
    if (!isRegularFile(full)) return std::nullopt;
    // Opening at the end lets tellg give the size; seekg then goes back to the start for the read.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file yields an empty vector, not nullopt, so callers can tell it from a failed
    // read.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::string FileUtils::localPathForFilename(const std::string& filename) {
    const std::string full = fullPathForFilename(filename);
    if (full.empty()) return {};
    std::string inside;
    AssetArchive* archive = archiveFor(full, inside);
    if (!archive) return isRegularFile(full) ? full : std::string();
    if (!staysInside(inside)) return {};
    std::string copy = writablePath_ + kArchiveCopiesFolder + "/" + inside;
    if (std::find(extracted_.begin(), extracted_.end(), copy) != extracted_.end()) return copy;
    const auto bytes = archive->read(inside);
    if (!bytes) return {};
    std::error_code ec;
    fs::create_directories(fs::path(copy).parent_path(), ec);
    if (!writeFileAtomically(copy, *bytes)) {
        logWarning("FileUtils: cannot copy \"%s\" out of \"%s\" to %s", inside.c_str(),
                   archive->path().c_str(), copy.c_str());
        return {};
    }
    extracted_.push_back(copy);
    return copy;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    writablePath_ = withTrailingSlash(dir.empty() ? std::string("./") : dir);
    if (const std::size_t removed = dir.empty() ? 0 : removeLeftoverWrites(writablePath_))
        log("FileUtils: removed %zu unfinished writes a stopped run left in %s", removed,
            writablePath_.c_str());
}

}  // namespace engine
