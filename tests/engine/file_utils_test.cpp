#include "engine/assets/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/AtomicWrite.h"
#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"
#include "tests/engine/WritableFolder.h"

namespace engine {
namespace {

using testing::ScratchDir;

// Turns a failed read into a text of its own, so that it cannot pass for an empty file.
std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fu->setSearchPaths({first.dir(), second.path()});
        Log::getInstance().clear();
    }
    void TearDown() override { fu->setSearchPaths({}); }

    FileUtils* fu = FileUtils::getInstance();
    ScratchDir first;
    ScratchDir second;
};

TEST_F(FileUtilsTest, SearchPathsGetATrailingSlash) {
    // Set-up gave `second` by its `path()`, and it has to come back as `dir()`, the form with the
    // slash. `first` was given with it and must not get another.
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{first.dir(), second.dir()}));
    fu->addSearchPath("extra");
    EXPECT_EQ(fu->getSearchPaths().back(), "extra/");
}

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    first.write("both.png", "one");
    second.write("both.png", "two");
    second.write("only_second.png", "two");
    second.write("sheets/deep.plist", "deep");

    EXPECT_EQ(fu->fullPathForFilename("both.png"), first.file("both.png"));
    EXPECT_EQ(fu->fullPathForFilename("only_second.png"), second.file("only_second.png"));
    EXPECT_EQ(fu->fullPathForFilename("sheets/deep.plist"), second.file("sheets/deep.plist"));
    EXPECT_EQ(text(fu->getFileData("both.png")), "one");
    EXPECT_EQ(text(fu->getFileData("only_second.png")), "two");
}

TEST_F(FileUtilsTest, NamesAreUsedExactlyAsGiven) {
    first.write("mainscreen_bg.JPG", "jpg");
    first.write("dressup_lips.png.png", "png");
    first.mkdir("folder.png");

    EXPECT_TRUE(fu->isFileExist("mainscreen_bg.JPG"));
    // Holds where the file system itself tells upper case from lower.
    EXPECT_FALSE(fu->isFileExist("mainscreen_bg.jpg"));
    EXPECT_TRUE(fu->isFileExist("dressup_lips.png.png"));
    // Only the name with the doubled ending is on disk; neither ending is dropped or added to make
    // a match.
    EXPECT_FALSE(fu->isFileExist("dressup_lips.png"));
    EXPECT_FALSE(fu->isFileExist("folder.png")) << "a directory is not a file";
    EXPECT_FALSE(fu->isFileExist(""));
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyPathWithoutLogging) {
    EXPECT_EQ(fu->fullPathForFilename("nowhere.png"), "");
    EXPECT_FALSE(fu->getFileData("nowhere.png").has_value());
    EXPECT_TRUE(Log::getInstance().lines().empty());
}

// A folder that is not there is said once, when it is given, before any file is asked of it.
TEST_F(FileUtilsTest, AMissingAssetFolderIsSaidOnceWhenItIsGiven) {
    const std::string gone = first.file("gone");
    fu->setSearchPaths({gone, second.path()});
    fu->addSearchPath(first.file("also-gone"));
    EXPECT_FALSE(fu->getFileData("a.png").has_value());
    EXPECT_FALSE(fu->getFileData("b.png").has_value());
    // Two missing folders make two lines, in the order given. The folder that exists makes none,
    // and neither do the two failed reads.
    EXPECT_EQ(Log::getInstance().lines(),
              (std::vector<std::string>{"FileUtils: the asset folder \"" + gone +
                                            "\" does not exist; nothing can be read from it",
                                        "FileUtils: the asset folder \"" + first.file("also-gone") +
                                            "\" does not exist; nothing can be read from it"}));
}

// An asset path that is there but can serve nothing is said once, in one line that is true: a
// file that is no archive is not called a folder that is missing, and a package that cannot
// be opened has said why itself.
TEST_F(FileUtilsTest, AnAssetPathThatServesNothingIsSaidInOneTrueLine) {
    struct Case {
        std::string given;
        std::string line;
    };
    const std::string plain = first.write("assets.bin", "not a folder");
    const std::string package = first.write("app.apk", "not a zip at all");
    // The first path is a plain file, which `FileUtils` reports itself. The second leads into a
    // file named like a package but holding no zip; there the archive's own line is the only one,
    // and `FileUtils` adds nothing to it.
    const Case cases[] = {
        {plain, "FileUtils: the asset folder \"" + plain +
                    "\" is a file, not a folder or a .zip or .apk archive; nothing can be read "
                    "from it"},
        {package + "/assets", "AssetArchive: cannot open \"" + package + "\" (Not a zip archive)"},
    };
    for (const Case& c : cases) {
        // Cleared before the paths are set, so that lines from setting them and from the read are
        // both counted.
        Log::getInstance().clear();
        fu->setSearchPaths({c.given});
        EXPECT_FALSE(fu->getFileData("a.png").has_value());
        EXPECT_EQ(Log::getInstance().lines(), std::vector<std::string>{c.line}) << c.given;
    }
}

TEST_F(FileUtilsTest, AbsolutePathIsTakenAsItIs) {
    // The temporary `ScratchDir` ends with this statement and no `gone.png` was ever written. An
    // absolute path comes back unchanged all the same, so a path that is not empty does not prove
    // that the file exists.
    const std::string elsewhere = ScratchDir().file("gone.png");
    EXPECT_EQ(fu->fullPathForFilename(elsewhere), elsewhere);
    ScratchDir other;
    const std::string real = other.write("real.txt", "abc");
    EXPECT_EQ(text(fu->getFileData(real)), "abc");
}

TEST_F(FileUtilsTest, LookUpsAreCachedUntilPurged) {
    first.write("a.png", "one");
    second.write("a.png", "two");
    ASSERT_EQ(fu->fullPathForFilename("a.png"), first.file("a.png"));

    // From here the remembered answer is out of date, and it is still given without a look at the
    // disk. Code that removes or adds assets while running has to purge.
    std::filesystem::remove(first.file("a.png"));
    EXPECT_EQ(fu->fullPathForFilename("a.png"), first.file("a.png")) << "remembered";

    fu->purgeCachedEntries();
    EXPECT_EQ(fu->fullPathForFilename("a.png"), second.file("a.png"));

    // Changing the search paths forgets too.
    first.write("a.png", "one");
    // These are the same two folders as before: setting them again is enough to forget. Otherwise
    // the answer would still be the copy in `second`.
    fu->setSearchPaths({first.dir(), second.dir()});
    EXPECT_EQ(fu->fullPathForFilename("a.png"), first.file("a.png"));
}

TEST_F(FileUtilsTest, MissesAreNotRemembered) {
    EXPECT_EQ(fu->fullPathForFilename("later.png"), "");
    // Appears after a failed look-up and must be found with no purge in between.
    second.write("later.png", "x");
    EXPECT_EQ(fu->fullPathForFilename("later.png"), second.file("later.png"));
}

TEST_F(FileUtilsTest, FileDataReadsBinaryAndEmptyFiles) {
    // The zeros and the 10, 13 pair would show a read that stops at a null or translates line
    // ends.
    const std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    first.write("bin.dat", bytes);
    first.write("empty.dat", "");
    EXPECT_EQ(fu->getFileData("bin.dat"), bytes);
    auto empty = fu->getFileData("empty.dat");
    // An empty file gives a value with no bytes; no value at all is kept for a file that cannot be
    // read.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists) {
    const std::string dir = first.file("data/nested");
    const testing::WritableFolder writable(dir);
    EXPECT_EQ(fu->getWritablePath(), dir + "/");
    // The test made neither `data` nor `nested`, so both levels had to be created.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = first.write("screeshot.png", "old contents that are longer");
    const std::vector<std::uint8_t> fresh = {'n', 'e', 'w'};
    ASSERT_TRUE(writeFileAtomically(path, fresh));
    EXPECT_EQ(fu->getFileData(path), fresh);
    EXPECT_EQ(first.entries(), std::vector<std::string>{"screeshot.png"});
}

TEST_F(FileUtilsTest, FailedAtomicWriteReportsFalseAndLeavesNothing) {
    EXPECT_FALSE(writeFileAtomically(first.file("no/such/dir/x.png"), {1, 2}));
    // Renaming onto a directory fails after the temporary was written: it must go again.
    first.mkdir("taken");
    EXPECT_FALSE(writeFileAtomically(first.file("taken"), {1, 2}));
    EXPECT_EQ(first.entries(), std::vector<std::string>{"taken"});
}

// What is at a path other than a regular file stays what it was: a FIFO is not turned into a
// picture, a link does not become a file, and nothing is left beside them.
TEST_F(FileUtilsTest, AtomicWriteRefusesWhatIsNotARegularFile) {
    const std::string fifo = first.file("shot.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string target = first.write("target.png", "kept");
    const std::string link = first.file("link.png");
    std::filesystem::create_symlink(target, link);
    first.mkdir("folder.png");
    namespace fs = std::filesystem;
    const struct {
        std::string path;
        fs::file_type type;
    } cases[] = {{fifo, fs::file_type::fifo},
                 {link, fs::file_type::symlink},
                 {first.file("folder.png"), fs::file_type::directory}};
    for (const auto& c : cases) {
        EXPECT_FALSE(writeFileAtomically(c.path, {1, 2, 3})) << c.path;
        EXPECT_EQ(fs::symlink_status(c.path).type(), c.type) << c.path;
    }
    EXPECT_EQ(text(fu->getFileData(target)), "kept");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(first.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"folder.png", "link.png", "shot.fifo", "target.png"}));
}

// A process id that has just ended: a child that exits at once, waited for.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A run killed between writing a temporary and renaming it leaves the temporary; the next
// start clears it, in the folder and among the archive's copies, and leaves alone a write in
// flight of a process still running and files that only look alike.
TEST_F(FileUtilsTest, TheNextStartClearsTheTemporariesOfKilledWrites) {
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getppid());
    first.write("screeshot.png", "picture");
    first.write("screeshot.png.tmp-" + dead + "-0", "half");
    first.write("archive-files/sheets/a.plist.tmp-" + dead + "-12", "half");
    first.write("screeshot.png.tmp-" + alive + "-3", "in flight");
    first.write("notes.tmp-x-1", "not ours");
    first.write("other/b.png.tmp-" + dead + "-1", "outside the data folder's own files");
    testing::WritableFolder data(first.dir());
    EXPECT_EQ(first.entries(),
              (std::vector<std::string>{"archive-files", "archive-files/sheets", "notes.tmp-x-1",
                                        "other", "other/b.png.tmp-" + dead + "-1", "screeshot.png",
                                        "screeshot.png.tmp-" + alive + "-3"}));
    EXPECT_TRUE(Log::getInstance().contains(
        "FileUtils: removed 2 unfinished writes a stopped run left in " + first.dir()));
}

}  // namespace
}  // namespace engine
