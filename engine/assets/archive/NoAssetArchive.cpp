// For a build without an archive reader (the browser's, whose assets come preloaded): every
// archive is refused with a log line, and folders work as ever.
#include "engine/assets/AssetArchive.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AssetArchive> AssetArchive::open(const std::string& path) {
    logWarning("AssetArchive: cannot open \"%s\" (this build reads no archives)", path.c_str());
    return nullptr;
}

AssetArchive::~AssetArchive() = default;

bool AssetArchive::contains(const std::string&) {
    return false;
}

std::optional<std::vector<std::uint8_t>> AssetArchive::read(const std::string&) {
    return std::nullopt;
}

}  // namespace engine
