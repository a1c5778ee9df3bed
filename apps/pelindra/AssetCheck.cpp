// Checks each file manifest.json lists: inside the folder or zip, there, not empty, pictures
// sized right.
#include "AssetCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetArchive.h"  // host door: the asset check reads the archive
#include "engine/assets/FileUtils.h"     // host door: the asset check reads the manifest

namespace desktop {

namespace {
namespace fs = std::filesystem;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Reads four bytes with the high one first, as PNG stores its sizes: 00 00 03 00 gives 3 * 256 =
// 768. Each byte is widened before the shift, so a high bit never lands in the sign of an int.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// A field of a manifest entry, or the fallback when it is missing or of another type.
std::string text(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A negative or fractional value counts as missing and gives 0, so a picture whose entry states no
// usable size fails the comparison in inspect() instead of passing unchecked.
std::uint32_t number(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number_unsigned() ? it->get<std::uint32_t>() : 0;
}

// The start of a file and its size, as the folder or the zip holds it.
struct Head {
    std::uint64_t size = 0;
    std::array<std::uint8_t, 24> bytes{};
    std::size_t got = 0;
};
// A file by its name in the assets, or nullopt when it is not there (or cannot be read whole).
using Reader = std::function<std::optional<Head>(const std::string& name)>;

// Empty when the file looks whole, else what is wrong with it.
std::string inspect(const std::optional<Head>& file, const nlohmann::json& entry) {
    if (!file) return "missing";
    if (file->size == 0) return "empty";
    const std::string kind = text(entry, "kind");
    if (kind != "png" && kind != "jpeg") return {};
    const auto& head = file->bytes;
    if (kind == "jpeg")
        return file->got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff
                   ? std::string()
                   : "damaged: not a JPEG picture";
    if (file->got < head.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin()))
        return "damaged: not a PNG picture";
    const std::uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
    const std::uint32_t wantW = number(entry, "width"), wantH = number(entry, "height");
    if (w != wantW || h != wantH)
        return "damaged: " + std::to_string(w) + "x" + std::to_string(h) + " instead of " +
               std::to_string(wantW) + "x" + std::to_string(wantH);
    return {};
}

Head headOf(const std::uint8_t* data, std::uint64_t size) {
    Head head;
    head.size = size;
    head.got = static_cast<std::size_t>(std::min<std::uint64_t>(size, head.bytes.size()));
    std::copy_n(data, head.got, head.bytes.begin());
    return head;
}

std::optional<Head> readFromFolder(const fs::path& folder, const std::string& name) {
    std::error_code error;
    const fs::path path = folder / name;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    Head head;
    head.size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.bytes.data()), head.bytes.size());
    head.got = static_cast<std::size_t>(in.gcount());
    return head;
}

std::optional<AssetProblem> checkManifest(const std::optional<std::vector<std::uint8_t>>& bytes,
                                          const Reader& read) {
    if (!bytes) return AssetProblem{"manifest.json", "missing"};
    const nlohmann::json manifest = nlohmann::json::parse(*bytes, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_array() ||
        manifest["files"].empty())
        return AssetProblem{"manifest.json", "damaged"};
    for (const nlohmann::json& entry : manifest["files"]) {
        const std::string name = entry.is_object() ? text(entry, "name") : "";
        // A name that leaves the folder is no asset of ours.
        if (name.empty() || fs::path(name).is_absolute() || name.find("..") != std::string::npos)
            return AssetProblem{"manifest.json", "damaged: a file without a proper name"};
        std::string why = inspect(read(name), entry);
        if (!why.empty()) return AssetProblem{name, std::move(why)};
    }
    return std::nullopt;
}

std::optional<AssetProblem> checkArchive(const std::string& path) {
    const std::unique_ptr<engine::AssetArchive> archive = engine::AssetArchive::open(path);
    if (!archive) return AssetProblem{"", "the archive cannot be opened"};
    // Every entry is read whole, so that one whose bytes fail their checksum counts as missing.
    return checkManifest(archive->read("manifest.json"), [&](const std::string& name) {
        const auto bytes = archive->read(name);
        return bytes ? std::optional<Head>(headOf(bytes->data(), bytes->size())) : std::nullopt;
    });
}

}  // namespace

std::optional<AssetProblem> checkAssets(const std::string& folderOrZip) {
    std::error_code error;
    if (fs::is_regular_file(folderOrZip, error)) return checkArchive(folderOrZip);
    if (!fs::is_directory(folderOrZip, error)) return AssetProblem{"", "the folder is missing"};
    const fs::path folder(folderOrZip);
    return checkManifest(engine::FileUtils::readFileOnDisk((folder / "manifest.json").string()),
                         [&](const std::string& name) { return readFromFolder(folder, name); });
}

std::string describeAssetProblem(const std::string& folder, const AssetProblem& problem) {
    std::string text = "The game's pictures and music are missing or damaged in " + folder + ": ";
    if (problem.file.empty())
        text += problem.why;
    else
        text += "the first missing or damaged file is " + problem.file + " (" + problem.why + ")";
    return text + ". Draw them again with: bash tools/play.sh";
}

}  // namespace desktop
