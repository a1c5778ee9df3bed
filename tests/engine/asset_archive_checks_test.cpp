// An archive entry whose bytes or size disagree with its headers is refused with a true warning.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetArchive.h"
#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"
#include "tests/engine/ZipFiles.h"

namespace engine {
namespace {

using testing::LevelRecorder;
using testing::ScratchDir;
using testing::writeZip;
using testing::ZipBytes;

// Text that deflates well, as a sprite sheet's property list does.
std::string sheetText() {
    std::string text;
    for (int i = 0; text.size() < 4000; ++i)
        text += "<key>frame" + std::to_string(i) + ".png</key><string>{{0,0},{64,64}}</string>\n";
    return text;
}

// Bytes that do not deflate at all, as a picture's: zlib keeps them as they are inside the
// deflate stream, so a byte changed there still decodes, to something else.
std::string noiseBytes() {
    std::minstd_rand random(7);
    std::string bytes(4000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

enum class Damage { FlipABitOfTheData, ChangeTheChecksum, PromiseOneByteMore, PromiseOneByteLess };

struct Case {
    const char* label;
    zip_int32_t method;
    std::string body;
    Damage damage;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

// What the warning must say, besides the entry's and the archive's names.
std::string truth(const Case& c) {
    const std::size_t size = c.body.size();
    switch (c.damage) {
        case Damage::PromiseOneByteMore:
            return "gives " + std::to_string(size) + " bytes where the archive promises " +
                   std::to_string(size + 1);
        case Damage::PromiseOneByteLess:
            return "gives more than the " + std::to_string(size - 1) +
                   " bytes the archive promises";
        case Damage::FlipABitOfTheData:
        case Damage::ChangeTheChecksum:
            break;
    }
    return "do not match their checksum";
}

class DamagedEntry : public ::testing::TestWithParam<Case> {
  protected:
    // An archive of the damaged entry beside a sound one, damaged as the case says.
    std::string damagedArchive() {
        const Case& c = GetParam();
        const std::string sound = writeZip(
            scratch, "sound.zip", {{"entry.bin", c.body}, {"other.txt", "intact"}}, c.method);
        expectMethod(sound, c.method);
        ZipBytes zip(sound);
        const ZipBytes::Entry& entry = zip.entry("entry.bin");
        switch (c.damage) {
            case Damage::FlipABitOfTheData:
                zip.flipBit(entry.data + entry.storedSize / 2, 3);
                break;
            case Damage::ChangeTheChecksum:
                zip.setCrc(entry, zip.crc(entry) ^ 0x00010000u);
                break;
            case Damage::PromiseOneByteMore:
                zip.setSize(entry, zip.size(entry) + 1);
                break;
            case Damage::PromiseOneByteLess:
                zip.setSize(entry, zip.size(entry) - 1);
                break;
        }
        return zip.save(scratch, "damaged.zip");
    }

    // The case is only worth its name when the entry really is compressed as it says.
    static void expectMethod(const std::string& path, zip_int32_t method) {
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
        ASSERT_NE(zip, nullptr);
        zip_stat_t stat;
        zip_stat_init(&stat);
        EXPECT_EQ(zip_stat(zip, "entry.bin", 0, &stat), 0);
        EXPECT_EQ(stat.comp_method, method);
        zip_discard(zip);
    }

    ScratchDir scratch;
};

TEST_P(DamagedEntry, IsNotReadAndAWarningSaysWhatIsWrongWithIt) {
    const std::string path = damagedArchive();
    auto archive = AssetArchive::open(path);
    ASSERT_NE(archive, nullptr);
    Log::getInstance().clear();
    LevelRecorder levels;
    EXPECT_FALSE(archive->read("entry.bin").has_value()) << "a damaged entry came back as good";
    EXPECT_EQ(levels.last(), LogLevel::Warning);
    ASSERT_EQ(Log::getInstance().lines().size(), 1u);
    const std::string line = Log::getInstance().lines().back();
    EXPECT_EQ(line.rfind("AssetArchive: \"entry.bin\" in \"" + path + "\" ", 0), 0u) << line;
    EXPECT_NE(line.find(truth(GetParam())), std::string::npos) << line;
    EXPECT_EQ(line.find("No error"), std::string::npos) << line;
    // The rest of the archive reads as before, as a missing file leaves the others alone.
    const auto other = archive->read("other.txt");
    ASSERT_TRUE(other);
    EXPECT_EQ(std::string(other->begin(), other->end()), "intact");
}

INSTANTIATE_TEST_SUITE_P(
    StoredAndDeflated, DamagedEntry,
    ::testing::Values(
        Case{"StoredWithABitFlipped", ZIP_CM_STORE, sheetText(), Damage::FlipABitOfTheData},
        Case{"DeflatedLiteralsWithABitFlipped", ZIP_CM_DEFLATE, noiseBytes(),
             Damage::FlipABitOfTheData},
        Case{"DeflatedWithAnotherChecksum", ZIP_CM_DEFLATE, sheetText(), Damage::ChangeTheChecksum},
        Case{"StoredWithAnotherChecksum", ZIP_CM_STORE, sheetText(), Damage::ChangeTheChecksum},
        Case{"DeflatedPromisingOneByteMore", ZIP_CM_DEFLATE, sheetText(),
             Damage::PromiseOneByteMore},
        Case{"StoredPromisingOneByteMore", ZIP_CM_STORE, sheetText(), Damage::PromiseOneByteMore},
        Case{"DeflatedPromisingOneByteLess", ZIP_CM_DEFLATE, sheetText(),
             Damage::PromiseOneByteLess}),
    [](const auto& test) { return std::string(test.param.label); });

std::optional<std::vector<std::uint8_t>> readQuietly(AssetArchive& archive,
                                                     const std::string& name) {
    auto bytes = archive.read(name);
    Log::getInstance().clear();
    return bytes;
}

// The game's own archive with one bit flipped in the middle of every entry: each entry is
// either refused or read as it was, never handed on changed.
TEST(AssetArchive, NoEntryOfTheGamesAssetsComesBackChangedAfterABitFlip) {
    const std::string original = PELINDRA_ASSETS ".zip";
    ZipBytes zip(original);
    ASSERT_GT(zip.entries().size(), 100u) << original;
    for (const ZipBytes::Entry& e : zip.entries())
        if (e.storedSize > 0) zip.flipBit(e.data + e.storedSize / 2, 5);
    ScratchDir scratch;
    auto sound = AssetArchive::open(original);
    auto damaged = AssetArchive::open(zip.save(scratch, "assets.zip"));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(damaged, nullptr);
    std::vector<std::string> changed;
    std::size_t refused = 0;
    for (const ZipBytes::Entry& e : zip.entries()) {
        const auto truth = readQuietly(*sound, e.name);
        ASSERT_TRUE(truth) << e.name;
        const auto got = readQuietly(*damaged, e.name);
        if (!got)
            ++refused;
        else if (*got != *truth)
            changed.push_back(e.name);
    }
    EXPECT_TRUE(changed.empty()) << changed.size() << " of " << zip.entries().size()
                                 << " entries came back changed, the first " << changed.front();
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace engine
