// Checks each file manifest.json lists: inside the folder, there, not empty, pictures sized right.
#include "AssetCheck.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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

// Empty when the file looks whole, else what is wrong with it.
std::string inspect(const fs::path& path, const nlohmann::json& entry) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return "missing";
    // file_size() gives a huge value, not 0, when it fails, so the error has to be looked at as
    // well, and after the call.
    if (fs::file_size(path, error) == 0 || error) return "empty";
    const std::string kind = text(entry, "kind");
    // Other kinds, such as music, have passed once they exist and are not empty.
    if (kind != "png" && kind != "jpeg") return {};
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A short file or a failed open shows up here as a smaller count; the rest of head stays zero.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (kind == "jpeg")
        return got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff
                   ? std::string()
                   : "damaged: not a JPEG picture";
    // The length is tested first, so the sizes below come from bytes that were really read.
    if (got < head.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin()))
        return "damaged: not a PNG picture";
    // The header chunk follows the 8 signature bytes: 4 of length, 4 of type, then the width at 16
    // and the height at 20, which is why 24 bytes are enough.
    const std::uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
    const std::uint32_t wantW = number(entry, "width"), wantH = number(entry, "height");
    if (w != wantW || h != wantH)
        return "damaged: " + std::to_string(w) + "x" + std::to_string(h) + " instead of " +
               std::to_string(wantW) + "x" + std::to_string(wantH);
    return {};
}
}  // namespace

std::optional<AssetProblem> checkAssetFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return AssetProblem{"", "the folder is missing"};
    const fs::path manifestPath = fs::path(folder) / "manifest.json";
    std::ifstream in(manifestPath);
    if (!in) return AssetProblem{"manifest.json", "missing"};
    // With exceptions off, malformed JSON gives a discarded value; that is no object, so the next
    // test reports it as damaged.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    // The order matters: "files" may be indexed only once it is known to exist. An empty list is
    // refused because the loop would otherwise approve a folder without checking anything.
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_array() ||
        manifest["files"].empty())
        return AssetProblem{"manifest.json", "damaged"};
    for (const nlohmann::json& entry : manifest["files"]) {
        const std::string name = entry.is_object() ? text(entry, "name") : "";
        // A name that leaves the folder is no asset of ours.
        if (name.empty() || fs::path(name).is_absolute() || name.find("..") != std::string::npos)
            return AssetProblem{"manifest.json", "damaged: a file without a proper name"};
        // The name is checked before this join because joining an absolute path would drop the
        // folder altogether.
        std::string why = inspect(fs::path(folder) / name, entry);
        if (!why.empty()) return AssetProblem{name, std::move(why)};
    }
    return std::nullopt;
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
