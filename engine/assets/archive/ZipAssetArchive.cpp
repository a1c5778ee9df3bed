// AssetArchive through libzip: opening the zip, finding entries and reading them whole.
#include "engine/assets/AssetArchive.h"

#include <zip.h>

#include <cstring>
#include <fstream>
#include <string>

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

// Why the last read of an entry failed, as the end of the line that reports it.
std::string readError(zip_file_t* file) {
    if (zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC)
        return ": its bytes do not match their checksum (CRC)";
    return std::string(" (") + zip_file_strerror(file) + ")";
}

// Fills bytes, as many as the archive promises, from the entry; what is wrong with it, or ""
// when nothing is. libzip compares the checksum when a read reaches the end of the data, so
// one read past the promised end both finds an entry that is longer than it says and has the
// checksum checked, without a second pass over the bytes.
std::string readWhole(zip_file_t* file, std::vector<std::uint8_t>& bytes) {
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    if (got < 0) return readError(file);
    if (static_cast<zip_uint64_t>(got) < bytes.size())
        return ": it gives " + std::to_string(got) + " bytes where the archive promises " +
               std::to_string(bytes.size());
    std::uint8_t extra = 0;
    const zip_int64_t past = zip_fread(file, &extra, 1);
    if (past < 0) return readError(file);
    if (past > 0)
        return ": it gives more than the " + std::to_string(bytes.size()) +
               " bytes the archive promises";
    return {};
}

// Why libzip would not open the file: its own words, unless the file says more. An empty file
// and one that begins as a zip but lost the directory at its end both count for libzip as
// "not a zip archive".
std::string openError(const std::string& path, int code) {
    if (code == ZIP_ER_NOZIP) {
        std::ifstream in(path, std::ios::binary);
        char start[4] = {};
        in.read(start, sizeof start);
        if (in.gcount() == 0) return "the file is empty";
        if (in.gcount() == sizeof start && std::memcmp(start, "PK\3\4", sizeof start) == 0)
            return "it begins as a zip archive but has no directory at its end: it is cut short "
                   "or damaged";
    }
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

std::unique_ptr<AssetArchive> AssetArchive::open(const std::string& path) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        logWarning("AssetArchive: cannot open \"%s\" (%s)", path.c_str(),
                   openError(path, code).c_str());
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
    const std::string wrong = readWhole(file, bytes);
    zip_fclose(file);
    if (!wrong.empty()) {
        logWarning("AssetArchive: \"%s\" in \"%s\" is damaged%s", name.c_str(), path_.c_str(),
                   wrong.c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
