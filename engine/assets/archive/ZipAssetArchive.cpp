// AssetArchive through libzip: opening the zip, finding entries and reading them whole.
#include "engine/assets/AssetArchive.h"

#include <zip.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

zip_t* handle(void* zip) {
    return static_cast<zip_t*>(zip);
}

// The entry's index, or -1 for a missing name or a folder.
zip_int64_t locate(zip_t* zip, const std::string& name) {
    if (name.empty() || name.back() == '/') return -1;
    return zip_name_locate(zip, name.c_str(), ZIP_FL_ENC_GUESS);
}

}  // namespace

std::unique_ptr<AssetArchive> AssetArchive::open(const std::string& path) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        logWarning("AssetArchive: cannot open \"%s\" (%s)", path.c_str(),
                   zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    return std::unique_ptr<AssetArchive>(new AssetArchive(path, zip));
}

AssetArchive::~AssetArchive() {
    zip_discard(handle(zip_));
}

bool AssetArchive::contains(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return locate(handle(zip_), name) >= 0;
}

std::optional<std::vector<std::uint8_t>> AssetArchive::read(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    zip_t* zip = handle(zip_);
    const zip_int64_t index = locate(zip, name);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        logWarning("AssetArchive: \"%s\" in \"%s\" has no size", name.c_str(), path_.c_str());
        return std::nullopt;
    }
    if (stat.size > kMaxEntryBytes) {
        logWarning("AssetArchive: \"%s\" in \"%s\" is %llu bytes, more than an asset may be",
                   name.c_str(), path_.c_str(), static_cast<unsigned long long>(stat.size));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        logWarning("AssetArchive: cannot read \"%s\" in \"%s\" (%s)", name.c_str(), path_.c_str(),
                   zip_strerror(zip));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    // One byte more than the directory promised means the entry lies about its size.
    std::uint8_t extra = 0;
    const bool longer = zip_fread(file, &extra, 1) > 0;
    const bool ok = got == static_cast<zip_int64_t>(bytes.size()) && !longer;
    if (!ok)
        logWarning("AssetArchive: \"%s\" in \"%s\" is damaged (%s)", name.c_str(), path_.c_str(),
                   zip_file_strerror(file));
    zip_fclose(file);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace engine
