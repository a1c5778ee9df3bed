// FileUtils: finds the game's files by name in search paths and archives; reads and writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetArchive;

// Finds the game's files by name and reads and writes them. Names are used exactly as given
// (case and all, "dressup_lips.png.png" included). A relative name is looked up in the search
// paths in order; with no search paths it is taken relative to the working directory. A search
// path naming a .zip or .apk file (an app's package), or a folder in one ("app.apk/assets"), is
// read as an archive: its files are found as "ARCHIVE.zip/NAME" and read from inside it.
class FileUtils {
  public:
    static FileUtils* getInstance();

    // Each path gets a trailing '/' if it lacks one. Changing the paths forgets cached look-ups.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute path is returned as it is; otherwise the first search path holding the file,
    // joined with the name; "" when none does (nothing is logged: callers say what failed).
    // Found names are remembered until purgeCachedEntries() or a change of search paths.
    std::string fullPathForFilename(const std::string& filename);
    void purgeCachedEntries() { fullPathCache_.clear(); }

    // True when the name (or path) resolves to a regular file.
    bool isFileExist(const std::string& filename);
    // The whole file, looked up as fullPathForFilename does; nullopt when it can't be read.
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& filename);
    // The full path of a file found in a folder on disk; "" for one in an archive or none.
    std::string pathOnDisk(const std::string& filename);
    // The whole file at a full path on disk; nullopt when it can't be read. Touches nothing
    // of FileUtils, so any thread may call it.
    static std::optional<std::vector<std::uint8_t>> readFileOnDisk(const std::string& full);
    // A path that a library opening files by itself can use (fonts, music): the full path of a
    // file in a folder, or a copy of a file in an archive written once a run below the
    // writable path ("archive-files/"); "" when there is no such file.
    std::string localPathForFilename(const std::string& filename);

    // The data directory (key-value store, saved pictures); always ends with '/'. Setting it
    // creates the directory when missing and clears what writes killed mid-way left in it.
    // Until set, the working directory.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& dir);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    FileUtils();
    ~FileUtils();

  private:
    // The archive a full path is inside (and its name there), or null for a plain file.
    AssetArchive* archiveFor(const std::string& full, std::string& inside) const;
    bool exists(const std::string& full) const;

    std::vector<std::string> searchPaths_;
    // One per search path: its archive and the folder in it ("" for the top), or no archive
    // for a folder on disk.
    struct ArchivePath {
        std::shared_ptr<AssetArchive> archive;
        std::string folder;
        bool refused = false;  // the path names an archive that would not open
    };
    static ArchivePath archivePathFor(const std::string& path);
    std::vector<ArchivePath> archives_;
    std::vector<std::string> extracted_;
    std::unordered_map<std::string, std::string> fullPathCache_;
    std::string writablePath_;
};

}  // namespace engine
