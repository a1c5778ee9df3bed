/*
 * Runs the key-value store against real files in scratch directories and checks what a second
 * object on the same path reads back. The usual path is to write through one object, flush, let it
 * go out of scope, then open the file again and compare. The damage cases put broken bytes at the
 * store's path, before opening or while it is open, and check the rows kept, the copy set aside
 * and the log line. The log is shared by the whole process, so it is cleared just before the step
 * whose messages are checked. The last case kills a forked writer and checks that the file holds
 * one whole generation of values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "WritableFolder.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::logHas;
using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

// One value of every type, with a key that would break any SQL built by pasting text.
void writeEveryType(UserDefault& store) {
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.setIntegerForKey("count", -123456);
    store.setFloatForKey("Scale_Ratio", 0.92f);
    store.setDoubleForKey("precise", 1.0 / 3.0);
    // The length is passed because the text holds a zero byte. Built from the bare literal, the
    // string would stop at "two" and the case would not show that all 9 bytes survive.
    store.setStringForKey("it's \"; DROP TABLE data; --", std::string("two\0words", 9));
}

// Called both on the object that did the writing and on a reopened one, so it must hold whether or
// not the values have been through the file. Comparisons are exact, even for 0.92f and 1.0 / 3.0,
// because a stored number has to come back unrounded.
void expectEveryType(const UserDefault& store) {
    EXPECT_TRUE(store.getBoolForKey("Ad_Gravity_Bottom", false));
    EXPECT_EQ(store.getIntegerForKey("count", 0), -123456);
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio", 0.0f), 0.92f);
    EXPECT_EQ(store.getDoubleForKey("precise", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store.getStringForKey("it's \"; DROP TABLE data; --", ""),
              std::string("two\0words", 9));

    const auto entries = store.entries();
    // Stops this helper before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(entries.size(), 5u);
    // The dump shows each value with the type it was written as.
    const std::size_t bool_ = 0, int_ = 1, float_ = 2, double_ = 3, string_ = 4;
    // Entries are expected in byte order of their keys, so capitals come before small letters:
    // Ad_Gravity_Bottom, Scale_Ratio, count, the quoted key, precise.
    EXPECT_EQ(entries[0].first, "Ad_Gravity_Bottom");
    EXPECT_EQ(entries[0].second.index(), bool_);
    EXPECT_EQ(entries[1].first, "Scale_Ratio");
    EXPECT_EQ(entries[1].second.index(), float_);
    EXPECT_EQ(entries[2].first, "count");
    EXPECT_EQ(entries[2].second.index(), int_);
    EXPECT_EQ(entries[3].second.index(), string_);
    EXPECT_EQ(entries[4].first, "precise");
    EXPECT_EQ(entries[4].second.index(), double_);
}

TEST(UserDefault, EveryTypeRoundTripsThroughAFreshObject) {
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    {
        UserDefault store(path);
        writeEveryType(store);
        // Checked before the flush, so reads must already see values that were only just set.
        expectEveryType(store);
        store.flush();
    }
    UserDefault reopened(path);
    EXPECT_TRUE(reopened.isPersistent());
    expectEveryType(reopened);
}

// A key has one value and one type at a time. The first key is replaced across two flushes, the
// second changes from integer to string between flushes, and two entries remain rather than three
// or four.
TEST(UserDefault, LaterWritesReplaceEarlierOnesEvenAcrossTypes) {
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    {
        UserDefault store(path);
        store.setFloatForKey("Scale_Ratio", 0.5f);
        store.flush();
        store.setFloatForKey("Scale_Ratio", 1.0f);
        store.setIntegerForKey("mode", 3);
        store.setStringForKey("mode", "three");
        store.flush();
    }
    UserDefault reopened(path);
    EXPECT_EQ(reopened.getFloatForKey("Scale_Ratio", 0.0f), 1.0f);
    EXPECT_EQ(reopened.getStringForKey("mode", ""), "three");
    EXPECT_EQ(reopened.entries().size(), 2u);
}

// Covers the conversions between the type written and the type asked for. A read that cannot be
// converted gives the caller's default, just as a missing key does.
TEST(UserDefault, MissingKeysAndForeignTypesGiveSensibleReads) {
    ScratchDir dir;
    UserDefault store(dir.file(UserDefault::kFileName));
    EXPECT_TRUE(store.getBoolForKey("absent", true));
    EXPECT_EQ(store.getIntegerForKey("absent", 7), 7);
    EXPECT_EQ(store.getStringForKey("absent", "none"), "none");

    store.setBoolForKey("flag", true);
    store.setDoubleForKey("ratio", 2.75);
    store.setStringForKey("digits", "42");
    store.setStringForKey("word", "hello");
    EXPECT_EQ(store.getIntegerForKey("flag", 0), 1);
    // The fraction is dropped, not rounded: 2.75 reads as 2, where rounding would give 3.
    EXPECT_EQ(store.getIntegerForKey("ratio", 0), 2);
    store.setFloatForKey("huge", 3.0e9f);
    EXPECT_EQ(store.getIntegerForKey("huge", -1), -1);  // out of int's range: the default
    EXPECT_EQ(store.getFloatForKey("ratio", 0.0f), 2.75f);
    // Text that spells a number is parsed, so "42" reads as 42, while "hello" on the next line
    // falls back to -1.
    EXPECT_EQ(store.getIntegerForKey("digits", 0), 42);
    EXPECT_EQ(store.getIntegerForKey("word", -1), -1);
    EXPECT_EQ(store.getStringForKey("flag", ""), "true");
}

// An empty store path selects the writable folder and any other path selects that directory. The
// flag is set in the first store alone, so reading it tells which of the two the shared instance
// is using.
TEST(UserDefault, SharedStoreLivesInTheWritableOrTheChosenDirectory) {
    ScratchDir writable;
    ScratchDir chosen;
    const testing::WritableFolder writablePath(writable.path());
    UserDefault::setStorePath("");
    UserDefault::getInstance()->setBoolForKey("isAdColonyAdAvailable", true);
    UserDefault::close();  // a tidy close keeps what was written
    EXPECT_TRUE(std::filesystem::exists(writable.file("UserDefault.sqlite")));

    UserDefault::setStorePath(chosen.path());
    // The default comes back because the chosen directory has a store of its own and nothing
    // carries over from the writable one.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable", false));
    UserDefault::getInstance()->setIntegerForKey("here", 1);
    UserDefault::getInstance()->flush();
    EXPECT_TRUE(std::filesystem::exists(chosen.file("UserDefault.sqlite")));

    UserDefault::setStorePath("");
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable", false));
    // Closes the shared store while the scratch directories still exist, since they are destroyed
    // when this case returns.
    UserDefault::close();
}

// Builds a store big enough to span many pages, then cuts it in half.
std::string truncatedDatabase(const std::string& path) {
    {
        UserDefault store(path);
        // 400 values of 200 characters make at least 80,000 bytes, so half the file still holds
        // complete pages of rows for the store to recover.
        for (int i = 0; i < 400; ++i)
            store.setStringForKey(("key" + std::to_string(i)).c_str(), std::string(200, 'a'));
        store.flush();
    }
    std::string bytes = readFile(path);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Each case gets its own directory. The make function may itself build a store at the path, and
// its returned bytes then overwrite that file before the store under test opens it.
TEST(UserDefault, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::string (*make)(const std::string& path);
        bool rowsKept;  // whether some rows still read
    };
    const Case cases[] = {
        {"garbage", [](const std::string&) { return std::string(3000, '\x5a'); }, false},
        {"text", [](const std::string&) { return std::string("Scale_Ratio=1.0\n"); }, false},
        {"truncated", truncatedDatabase, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file(UserDefault::kFileName);
        const std::string damaged = c.make(path);
        writeFile(path, damaged);
        Log::getInstance().clear();
        std::size_t keptRows = 0;
        {
            UserDefault store(path);
            EXPECT_TRUE(store.isPersistent());
            const auto kept = store.entries();
            // Remembered past the end of this scope, so that the reopened store can be checked for
            // exactly the rows kept plus the one new key, "after".
            keptRows = kept.size();
            EXPECT_EQ(kept.empty(), !c.rowsKept) << kept.size() << " rows kept";
            for (const auto& [key, value] : kept)
                EXPECT_EQ(value, UserDefault::Value(std::string(200, 'a'))) << key;
            EXPECT_TRUE(logHas("UserDefault: store " + path + " is damaged"));
            EXPECT_EQ(readFile(path + ".corrupt"), damaged);
            store.setIntegerForKey("after", 5);
            store.flush();
        }
        Log::getInstance().clear();
        UserDefault reopened(path);
        EXPECT_EQ(reopened.getIntegerForKey("after", 0), 5);
        EXPECT_EQ(reopened.entries().size(), keptRows + 1);
        EXPECT_FALSE(logHas("damaged"));
    }
}

// 300 keys of every type, flushed; the file's bytes.
std::string threeHundredKeys(const std::string& path) {
    UserDefault store(path);
    for (int i = 0; i < 300; ++i) {
        const std::string key = "key" + std::to_string(i);
        // Gives 60 keys of each type, spread evenly through the file, so losing one page of rows
        // touches several types. For example key6 is the integer 6000 and key7 the float 1.75.
        switch (i % 5) {
            case 0:
                store.setBoolForKey(key.c_str(), i % 2 == 0);
                break;
            case 1:
                store.setIntegerForKey(key.c_str(), i * 1000);
                break;
            case 2:
                store.setFloatForKey(key.c_str(), i / 4.0f);
                break;
            case 3:
                store.setDoubleForKey(key.c_str(), i / 3.0);
                break;
            default:
                store.setStringForKey(key.c_str(), "value of key " + std::to_string(i));
        }
    }
    // The file is read on the next line while the store is still open, so the flush has to come
    // first for the bytes to be complete.
    store.flush();
    return readFile(path);
}

// The offset of a page of the table's rows (a b-tree leaf of a table, type 13) halfway
// through the file.
std::size_t aPageOfRows(const std::string& bytes) {
    // Index 0 is the first page, so the search begins at the third, offset 8192. A b-tree page
    // starts with its type byte, which is what the loop compares. With five leaves found, the one
    // at index 2 is returned; with none, 0, which the caller rejects.
    const std::size_t pageSize = 4096, pages = bytes.size() / pageSize;
    std::vector<std::size_t> leaves;
    for (std::size_t page = 2; page < pages; ++page)
        if (bytes[page * pageSize] == 13) leaves.push_back(page * pageSize);
    return leaves.empty() ? 0 : leaves[leaves.size() / 2];
}

// A damaged file gives up every row that still reads, not only those before its first bad
// page: each goes into the fresh store with its type, and the log says how many were kept and
// how many were found but could not be read.
TEST(UserDefault, ADamagedFileKeepsEveryRowThatStillReads) {
    ScratchDir scratch;
    const std::string original = threeHundredKeys(scratch.file("original.sqlite"));
    std::map<std::string, UserDefault::Value> written;
    for (auto& [key, value] : UserDefault(scratch.file("original.sqlite")).entries())
        written[key] = value;
    ASSERT_EQ(written.size(), 300u);
    // The offsets used below count in pages of 4096 bytes, so the file must be a whole number of
    // them.
    ASSERT_EQ(original.size() % 4096, 0u);

    const struct {
        const char* what;
        std::size_t offset;  // of the byte changed
        bool allKept;
    } cases[] = {
        {"a byte of the key index (page 3)", 8192, true},
        {"a page of the table's rows", aPageOfRows(original), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.offset, 0u);
        ScratchDir dir;
        const std::string path = dir.file(UserDefault::kFileName);
        std::string damaged = original;
        // Flipping all eight bits is sure to change the byte. On a page of rows the type 13 (0x0d)
        // becomes 0xf2, which is no b-tree page type, so SQLite cannot read that page.
        damaged[c.offset] = static_cast<char>(damaged[c.offset] ^ 0xff);
        writeFile(path, damaged);
        Log::getInstance().clear();
        std::size_t kept = 0;
        {
            UserDefault store(path);
            ASSERT_TRUE(store.isPersistent());
            for (const auto& [key, value] : store.entries()) {
                // Recovery may lose rows but must not invent a key or alter a value.
                const auto expected = written.find(key);
                ASSERT_NE(expected, written.end()) << key;
                EXPECT_EQ(value, expected->second) << key;
                ++kept;
            }
        }
        if (c.allKept)
            EXPECT_EQ(kept, 300u);
        else
            EXPECT_TRUE(kept > 0 && kept < 300) << kept;
        // The two numbers must add up to 300, so a lost row has to be counted and not silently
        // dropped. With 260 kept, the line must say 40 were unreadable.
        const std::string said = " with " + std::to_string(kept) + " values read from it; " +
                                 std::to_string(300 - kept) + " found unreadable";
        EXPECT_TRUE(logHas("is damaged")) << testing::logText();
        EXPECT_TRUE(logHas(said)) << said << "\n" << testing::logText();
        EXPECT_EQ(readFile(path + ".corrupt"), damaged);
        EXPECT_EQ(UserDefault(path).entries().size(), kept) << "written to the fresh store";
    }
}

// A second damage moves its file to a name of its own: the first damaged copy stays.
TEST(UserDefault, EachDamagedFileKeepsACopyOfItsOwn) {
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    // The two differ in both length and content, so a copy that was overwritten or swapped would
    // show.
    const std::string first(3000, '\x5a'), second(5000, '\x33');
    writeFile(path, first);
    {
        UserDefault store(path);
        store.setIntegerForKey("after", 1);
    }
    writeFile(path, second);
    Log::getInstance().clear();
    {
        UserDefault store(path);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(logHas("moved it to " + path + ".corrupt.2,")) << testing::logText();
    }
    EXPECT_EQ(readFile(path + ".corrupt"), first);
    EXPECT_EQ(readFile(path + ".corrupt.2"), second);
}

// The overwritten file has nothing left to recover, so the two values flushed earlier can reach
// the new store only from the open object, together with the value set after the damage.
TEST(UserDefault, FileDamagedWhileOpenIsReplacedWithEverythingKnown) {
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    {
        UserDefault store(path);
        store.setFloatForKey("Scale_Ratio", 1.0f);
        store.setBoolForKey("Ad_Gravity_Bottom", false);
        store.flush();
        writeFile(path, std::string(4096, '\x33'));  // the same file, overwritten in place
        Log::getInstance().clear();
        store.setBoolForKey("isAdColonyAdAvailable", true);
        store.flush();
        EXPECT_TRUE(logHas("UserDefault: store " + path + " is damaged"));
    }
    EXPECT_EQ(readFile(path + ".corrupt"), std::string(4096, '\x33'));
    UserDefault reopened(path);
    EXPECT_EQ(reopened.getFloatForKey("Scale_Ratio", 0.0f), 1.0f);
    // The default is the opposite of the stored value, so a lost key would fail here instead of
    // passing unnoticed.
    EXPECT_FALSE(reopened.getBoolForKey("Ad_Gravity_Bottom", true));
    EXPECT_TRUE(reopened.getBoolForKey("isAdColonyAdAvailable", false));
}

// The child writes a consistent generation of values and flushes, over and over, reporting
// each flushed generation down a pipe; the parent kills it at a random moment.
[[noreturn]] void writeGenerationsUntilKilled(const std::string& path, int reportFd) {
    UserDefault store(path);
    // Goes on from the round found in the file, so numbers keep rising from one killed child to
    // the next.
    for (int round = store.getIntegerForKey("round", 0) + 1;; ++round) {
        // Each value is computed from the round, which lets the parent work out the whole set from
        // that one number. Round 7 gives half 3.5, even false and 259 padding characters of 'h';
        // padding drops from 4995 characters at round 135 to 32 at round 136.
        store.setIntegerForKey("round", round);
        store.setStringForKey("name", "round-" + std::to_string(round));
        store.setDoubleForKey("half", round / 2.0);
        store.setBoolForKey("even", round % 2 == 0);
        // Growing and shrinking text keeps pages splitting and merging under the writes.
        store.setStringForKey("padding", std::string(static_cast<std::size_t>(round * 37 % 5000),
                                                     static_cast<char>('a' + round % 26)));
        store.flush();
        // Reported only after the flush returns, so a number in the pipe stands for a generation
        // that must survive the kill.
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(1);
    }
}

TEST(UserDefault, KilledWriterNeverLosesAFlushOrDamagesTheFile) {
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    // Shown in the trace of a failure, so the same sequence of delays can be used again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int lastFlushed = 0;
    for (int kill = 0; kill < 5; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeGenerationsUntilKilled(path, fds[1]);
        }
        ::close(fds[1]);
        int round = 0;
        // Blocks until the child has flushed once, so the kill always lands on a writer that is
        // already running.
        ASSERT_EQ(read(fds[0], &round, sizeof round), static_cast<ssize_t>(sizeof round));
        EXPECT_GT(round, lastFlushed);
        lastFlushed = round;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Makes sure the child was ended by the signal and had not already left by its own exit.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports sent before the kill are still in the pipe and may be newer than the first one.
        // The loop ends at end of file, which comes only because the parent closed its own write
        // end.
        while (read(fds[0], &round, sizeof round) == static_cast<ssize_t>(sizeof round)) {
            EXPECT_GT(round, lastFlushed);
            lastFlushed = round;
        }
        ::close(fds[0]);

        Log::getInstance().clear();
        UserDefault store(path);
        EXPECT_FALSE(logHas("damaged"));
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
        const int stored = store.getIntegerForKey("round", -1);
        // Everything flushed is there; at most the commit in flight when the kill came is more.
        EXPECT_GE(stored, lastFlushed);
        // If 41 was the last report, the file may hold 41 or 42, the latter when the kill fell
        // between the flush and its report. It cannot hold 43, because that round starts after 42
        // is reported.
        EXPECT_LE(stored, lastFlushed + 1);
        // The remaining keys must belong to the same round, which shows that a flush reaches the
        // file as a whole or not at all.
        EXPECT_EQ(store.getStringForKey("name", ""), "round-" + std::to_string(stored));
        EXPECT_EQ(store.getDoubleForKey("half", 0.0), stored / 2.0);
        EXPECT_EQ(store.getBoolForKey("even", true), stored % 2 == 0);
        EXPECT_EQ(store.getStringForKey("padding", "").size(),
                  static_cast<std::size_t>(stored * 37 % 5000));
        // The next child starts from the stored round, which may be one past the last report, so
        // its first report is compared with this number.
        lastFlushed = stored;
    }
}

}  // namespace
}  // namespace engine
