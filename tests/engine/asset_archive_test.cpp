// Assets read from a zip archive, as from an app's package, behave as assets in a folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"
#include "tests/engine/WritableFolder.h"
#include "tests/engine/ZipFiles.h"

namespace engine {
namespace {

using testing::LevelRecorder;
using testing::ScratchDir;
using testing::writeZip;

// The binary body gives its length, because a plain literal would end at its leading zero byte and
// leave an empty string. The empty file is there to be told apart from a missing one.
const std::map<std::string, std::string> kFiles = {
    {"a.txt", "first"}, {"sub/b.bin", std::string("\0\1\2", 3)}, {"empty.txt", ""}};

std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Where the files are: a folder, the top of a zip, a folder inside a package (as an .apk keeps
// its assets under "assets/").
enum class Source { Folder, Zip, FolderInPackage };

// Puts the folder's name before each file, as in "assets/sub/b.bin". The extra entry stays outside
// that folder, so a look-up that strays out of it is noticed.
std::map<std::string, std::string> under(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& [file, body] : kFiles) files.emplace(folder + file, body);
    files.emplace("classes.dex", "not an asset");
    return files;
}

// The same files in a folder and in an archive: every look-up answers the same.
class AssetSource : public ::testing::TestWithParam<Source> {
  protected:
    void SetUp() override {
        Log::getInstance().clear();
        // The folder is filled for every source, but only the Folder case searches it; the archive
        // cases build their own file in scratch.
        for (const auto& [file, body] : kFiles) folder.write(file, body);
        fu->setSearchPaths({source()});
    }

    std::string source() {
        switch (GetParam()) {
            case Source::Zip:
                return writeZip(scratch, "assets.zip", kFiles);
            case Source::FolderInPackage:
                // The search path runs on past the archive's file name into a folder inside it,
                // ending in "app.apk/assets".
                return writeZip(scratch, "app.apk", under("assets/")) + "/assets";
            case Source::Folder:
                break;
        }
        return folder.path();
    }
    bool archived() const { return GetParam() != Source::Folder; }
    // The search paths belong to the shared FileUtils, so they are emptied before the next test.
    void TearDown() override { fu->setSearchPaths({}); }

    FileUtils* fu = FileUtils::getInstance();
    ScratchDir folder, scratch, data;
    // Members are built in the order they are declared, so this must stay below data, whose path
    // it takes.
    const testing::WritableFolder writable{data.path()};
};

TEST_P(AssetSource, FilesAreFoundAndReadWhole) {
    for (const auto& [file, body] : kFiles) {
        EXPECT_TRUE(fu->isFileExist(file)) << file;
        EXPECT_EQ(text(fu->getFileData(file)), body) << file;
    }
    // The full path of one file leads to its neighbours, as a sheet's picture is found.
    const std::string sheetDir = fu->fullPathForFilename("a.txt");
    // Cuts the path after its last slash and adds the neighbour's name, so inside an archive the
    // full path must work as a file name too.
    EXPECT_TRUE(fu->isFileExist(sheetDir.substr(0, sheetDir.rfind('/') + 1) + "empty.txt"));
}

TEST_P(AssetSource, MissingFilesAndFoldersAreNotFound) {
    // Besides an absent file these are a folder with and without its slash, a name in the wrong
    // case, the empty name, and the package's entry that lies outside "assets/".
    for (const char* name : {"missing.png", "sub", "sub/", "A.TXT", "", "classes.dex"}) {
        EXPECT_EQ(fu->fullPathForFilename(name), "") << name;
        EXPECT_FALSE(fu->isFileExist(name)) << name;
        EXPECT_FALSE(fu->getFileData(name)) << name;
    }
    EXPECT_TRUE(Log::getInstance().lines().empty()) << "a miss is the caller's to report";
}

TEST_P(AssetSource, AMissingPictureGetsTheSameLineFromTheTextureCache) {
    EXPECT_EQ(TextureCache::getInstance()->addImage("nowhere.png"), nullptr);
    EXPECT_TRUE(Log::getInstance().contains("TextureCache: cannot load image \"nowhere.png\""));
}

TEST_P(AssetSource, ALocalPathIsAFileWithTheSameBytes) {
    const std::string local = fu->localPathForFilename("sub/b.bin");
    ASSERT_FALSE(local.empty());
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text files.
    std::ifstream in(local, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, kFiles.at("sub/b.bin"));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the writable folder. It must hold for both archive cases and fail for the
    // plain folder.
    EXPECT_EQ(local.rfind(data.path(), 0) == 0, archived()) << "only archive files are copied";
    EXPECT_EQ(fu->localPathForFilename("missing.png"), "");
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, AssetSource,
                         ::testing::Values(Source::Folder, Source::Zip, Source::FolderInPackage),
                         [](const auto& test) {
                             // The returned text becomes part of the test's name, where GoogleTest
                             // expects letters and digits, with no spaces.
                             switch (test.param) {
                                 case Source::Zip:
                                     return "Zip";
                                 case Source::FolderInPackage:
                                     return "FolderInPackage";
                                 case Source::Folder:
                                     break;
                             }
                             return "Folder";
                         });

TEST(AssetArchive, AFileThatIsNoArchiveIsRefusedWithALine) {
    ScratchDir dir;
    Log::getInstance().clear();
    const std::string fake = dir.write("assets.zip", "not a zip at all");
    LevelRecorder levels;
    EXPECT_EQ(AssetArchive::open(fake), nullptr);
    EXPECT_EQ(levels.last(), LogLevel::Warning);
    ASSERT_FALSE(Log::getInstance().lines().empty());
    // Only the start of the line is compared; the reason after the bracket may be worded in any
    // way.
    EXPECT_EQ(
        Log::getInstance().lines().back().rfind("AssetArchive: cannot open \"" + fake + "\" (", 0),
        0u)
        << Log::getInstance().lines().back();
    // As a search path it finds nothing and breaks nothing.
    FileUtils::getInstance()->setSearchPaths({fake});
    // The unreadable archive remains the only search path here, so the look-up has to cope with it
    // and answer false.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist("a.txt"));
    FileUtils::getInstance()->setSearchPaths({});
}

TEST(AssetArchive, ADamagedEntryIsNotReadAndSaysSo) {
    ScratchDir dir;
    const std::string body(4000, 'x');
    const std::string path = writeZip(dir, "assets.zip", {{"big.txt", body}});
    // Flip bytes in the middle of the stored data: the checksum no longer matches.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An entry's name stands ahead of its data and again in the directory at the end of the zip,
    // so find() stops at the copy before the data. Adding 7 passes the name and 2 goes a little
    // further.
    const std::size_t at = bytes.find("big.txt") + 7 + 2;
    // A file stream needs a seek between reading and writing, and this one also sets where the
    // four bytes land.
    file.seekp(static_cast<std::streamoff>(at));
    file.write("\xff\xff\xff\xff", 4);
    file.close();
    Log::getInstance().clear();
    auto archive = AssetArchive::open(path);
    ASSERT_NE(archive, nullptr);
    // The directory is untouched, so the entry is still listed; the damage shows only when it is
    // read.
    EXPECT_TRUE(archive->contains("big.txt"));
    LevelRecorder levels;
    EXPECT_FALSE(archive->read("big.txt"));
    EXPECT_EQ(levels.last(), LogLevel::Warning);
    ASSERT_FALSE(Log::getInstance().lines().empty());
    EXPECT_NE(Log::getInstance().lines().back().find("\"big.txt\" in \"" + path + "\""),
              std::string::npos)
        << Log::getInstance().lines().back();
}

}  // namespace
}  // namespace engine
