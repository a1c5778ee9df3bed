// The asset folder the build produced agrees with the manifest: every file is there, decodes, has
// its listed size and kind; every sheet's property list holds its frames inside its texture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "ImageIO.h"
#include "Manifest.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const std::string kAssets = PELINDRA_ASSETS;

Manifest sourceManifest() {
    return loadManifest(PELINDRA_ASSET_MANIFEST);
}

// The size is compared first so that std::equal cannot read past the end of a short or empty file;
// such a file simply does not match.
bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> sig) {
    return bytes.size() >= sig.size() && std::equal(sig.begin(), sig.end(), bytes.begin());
}

// Walks the MPEG-1 layer III frames and returns the playing time in seconds, or -1 when a frame
// header is broken.
double mp3Seconds(const std::vector<uint8_t>& b) {
    // Kilobits per second, indexed by the top four bits of a header's third byte. The zeros at
    // both ends, like the one in kRates, mark values that give no usable frame length, and the
    // loop gives up on them.
    static const int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                      112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    size_t at = 0, frames = 0;
    int rate = 0;
    while (at + 4 <= b.size()) {
        // The mask leaves out the lowest bit, which only tells whether a checksum follows, so both
        // 0xFA and 0xFB pass.
        if (b[at] != 0xFF || (b[at + 1] & 0xFE) != 0xFA) return -1;  // MPEG-1, layer III
        int bitrate = kBitrates[b[at + 2] >> 4] * 1000;
        rate = kRates[(b[at + 2] >> 2) & 3];
        if (bitrate == 0 || rate == 0) return -1;
        // The length in bytes of a whole frame, header included, rounded down, plus one byte if
        // the padding bit is set. At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 gives 417, or
        // 418 with padding.
        at += static_cast<size_t>(144 * bitrate / rate + ((b[at + 2] >> 1) & 1));
        ++frames;
    }
    // The last frame must end exactly at the end of the file; a cut frame or stray bytes give -1.
    // Each frame holds 1152 samples, and the rate of the last one is applied to all. The file must
    // hold at least one frame, as rate is set only in the loop; the caller asserts that the bytes
    // are not empty.
    return at == b.size() ? frames * 1152.0 / rate : -1;
}

// A property list's dict keeps each value as the sibling right after its key. A missing key gives
// a null node, on which pugixml allows further lookups: its text is "" and its children are null,
// so calls can be chained without checks between them.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (k.text().get() == key) return k.next_sibling();
    return {};
}

}  // namespace

TEST(GeneratedAssets, EveryListedFileExistsWithItsKindAndSize) {
    Manifest m = sourceManifest();
    for (const auto& a : m.assets) {
        // A frame packed in a sheet has no file of its own; the next test looks for it inside the
        // sheet.
        if (!a.sheet.empty()) continue;
        SCOPED_TRACE(a.name);
        std::vector<uint8_t> bytes = readFile(kAssets + "/" + a.name);
        ASSERT_FALSE(bytes.empty());
        switch (kindOf(a.name)) {
            case AssetKind::Png:
            case AssetKind::Jpeg: {
                bool jpeg = kindOf(a.name) == AssetKind::Jpeg;
                // The kind comes from the file's name alone, so the leading bytes are checked to
                // prove that the content is of that format.
                EXPECT_TRUE(jpeg
                                ? startsWith(bytes, {0xFF, 0xD8, 0xFF})
                                : startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
                Image im;
                ASSERT_TRUE(decodeImage(bytes, im));
                EXPECT_EQ(im.width, a.width);
                EXPECT_EQ(im.height, a.height);
                break;
            }
            case AssetKind::Mp3: {
                double seconds = mp3Seconds(bytes);
                // The length is a whole number of frames, so it cannot be exactly 30 seconds: at
                // 44100 Hz, 1149 frames last about 30.01.
                EXPECT_GT(seconds, 29.5);
                EXPECT_LT(seconds, 30.6);
                break;
            }
            case AssetKind::Font:
                EXPECT_EQ(
                    bytes,
                    readFile("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
                break;
        }
    }
}

TEST(GeneratedAssets, EverySheetHoldsItsFramesInsideItsTexture) {
    Manifest m = sourceManifest();
    ASSERT_FALSE(m.sheets().empty());
    for (const std::string& plist : m.sheets()) {
        SCOPED_TRACE(plist);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets + "/" + plist).c_str()));
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node meta = valueOf(root, "metadata");
        EXPECT_EQ(valueOf(meta, "format").text().as_int(), 2);
        std::string texture = valueOf(meta, "textureFileName").text().get();
        Image im;
        ASSERT_TRUE(decodeImage(readFile(kAssets + "/" + texture), im)) << texture;
        int sw = 0, sh = 0;
        // sscanf returns how many numbers it read; anything but 2 stops the test before sw and sh
        // are compared.
        ASSERT_EQ(std::sscanf(valueOf(meta, "size").text().get(), "{%d,%d}", &sw, &sh), 2);
        EXPECT_EQ(sw, im.width);
        EXPECT_EQ(sh, im.height);

        pugi::xml_node frames = valueOf(root, "frames");
        size_t listed = 0;
        for (const auto& a : m.assets) {
            if (a.sheet != plist) continue;
            ++listed;
            pugi::xml_node f = valueOf(frames, a.name);
            ASSERT_TRUE(f) << a.name << " missing from the sheet";
            int x, y, w, h;
            ASSERT_EQ(
                std::sscanf(valueOf(f, "frame").text().get(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h),
                4);
            EXPECT_EQ(w, a.width) << a.name;
            EXPECT_EQ(h, a.height) << a.name;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= im.width && y + h <= im.height) << a.name;
            // A property list writes a boolean as an empty element, <false/>, so the value is the
            // element's name and not its text.
            EXPECT_STREQ(valueOf(f, "rotated").name(), "false");
        }
        // Every listed frame was found above, so equal counts mean that the sheet holds no frame
        // the manifest lacks.
        size_t inPlist = 0;
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) ++inPlist;
        EXPECT_EQ(inPlist, listed);
    }
}

TEST(GeneratedAssets, ListingNamesExactlyTheProducedFiles) {
    Manifest m = sourceManifest();
    std::set<std::string> expected;
    // The frames of one sheet all insert the same .plist name, which the set keeps once.
    for (const auto& a : m.assets) expected.insert(a.sheet.empty() ? a.name : a.sheet);
    // Each sheet also has a texture: dropping the six characters of ".plist" turns
    // side_crown.plist into side_crown.png.
    for (const auto& s : m.sheets()) expected.insert(s.substr(0, s.size() - 6) + ".png");

    auto listing = nlohmann::json::parse(readFile(kAssets + "/manifest.json"));
    std::set<std::string> listed;
    for (const auto& f : listing["files"]) listed.insert(f["name"].get<std::string>());
    // Comparing whole sets catches both a file missing from the listing and one that the manifest
    // does not account for.
    EXPECT_EQ(listed, expected);
    for (const auto& name : expected)
        EXPECT_TRUE(fs::is_regular_file(kAssets + "/" + name)) << name;
}

// The same manifest gives the same bytes, whatever the number of drawing threads.
TEST(GeneratedAssets, TwoRunsWriteIdenticalBytes) {
    const std::vector<std::string> subset = {"mainscreen_bg.JPG", "mainscreen_girl1.png",
                                             "side_crown.plist", "hair_color_5.png", "BG.mp3"};
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears what an earlier process with that id may have left.
    fs::path base = fs::temp_directory_path() / ("assetgen_twice_" + std::to_string(getpid()));
    fs::remove_all(base);
    for (int jobs : {1, 3}) {
        // Each run writes to a folder named after its thread count, base/1 or base/3. The quotes
        // keep paths with spaces in one piece for the shell.
        std::string cmd = std::string("\"") + PELINDRA_ASSETGEN + "\" --quiet --manifest \"" +
                          PELINDRA_ASSET_MANIFEST + "\" --jobs " + std::to_string(jobs) +
                          " --out \"" + (base / std::to_string(jobs)).string() + "\"";
        for (const auto& s : subset) cmd += " --only \"" + s + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // Two more files than were asked for: a sheet brings its texture along, and each run writes
    // its own listing.
    const std::vector<std::string> files = {"mainscreen_bg.JPG", "mainscreen_girl1.png",
                                            "side_crown.plist",  "side_crown.png",
                                            "hair_color_5.png",  "BG.mp3",
                                            "manifest.json"};
    for (const auto& f : files) {
        auto one = readFile((base / "1" / f).string());
        EXPECT_FALSE(one.empty()) << f;
        EXPECT_EQ(one, readFile((base / "3" / f).string())) << f;
        // The build's listing covers the whole manifest while these runs drew a subset, so the
        // listing is compared between the two runs only.
        if (f == "manifest.json") continue;
        const auto built = readFile(kAssets + "/" + f);
        // The length test comes first because size() - 4 would wrap around for a shorter name and
        // make compare throw.
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0) {
            // The build recompresses its PNGs losslessly: fewer bytes, the very same pixels.
            Image drawn, kept;
            ASSERT_TRUE(decodeImage(one, drawn)) << f;
            ASSERT_TRUE(decodeImage(built, kept)) << f << " of the build does not decode";
            EXPECT_EQ(kept.width, drawn.width) << f;
            EXPECT_EQ(kept.height, drawn.height) << f;
            EXPECT_TRUE(kept.rgba == drawn.rgba) << f << "'s pixels differ from the build's";
            EXPECT_LE(built.size(), one.size()) << f << " grew in the build";
        } else {
            EXPECT_EQ(one, built) << f << " differs from the build's";
        }
    }
    fs::remove_all(base);
}
