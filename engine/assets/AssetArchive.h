// AssetArchive: a zip of assets, such as an app's package, its files found by name and read whole.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A zip archive of assets, such as an app's package: files are found by their name inside it
// and read whole. An entry is handed on only when its bytes match their checksum and the size
// its headers promise; damaged entries, and entries claiming more than kMaxEntryBytes, are
// refused with a warning naming the entry, the archive and what is wrong.
class AssetArchive {
  public:
    static constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;

    // Null, with a log line saying why, when the file is not a zip archive that can be read.
    static std::unique_ptr<AssetArchive> open(const std::string& path);
    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    const std::string& path() const { return path_; }
    // True when a file (not a folder) of that name is in the archive.
    bool contains(const std::string& name);
    std::optional<std::vector<std::uint8_t>> read(const std::string& name);

  private:
    explicit AssetArchive(std::string path, void* zip) : path_(std::move(path)), zip_(zip) {}

    std::string path_;
    // libzip's handle, kept opaque so that its header stays out of here (unused by a build
    // that reads no archives).
    [[maybe_unused]] void* zip_;
    std::mutex mutex_;
};

}  // namespace engine
