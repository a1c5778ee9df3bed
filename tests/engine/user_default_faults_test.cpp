// The store against its neighbours: another process holding its lock, a header that makes it
// read-only, a full disk, a file that cannot be moved aside. Whatever was flushed is never lost.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "FullDisk.h"
#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"

namespace engine {
namespace {

using testing::FullDisk;
using testing::LevelRecorder;
using testing::logHas;
using testing::logText;
using testing::readFile;
using testing::ScratchDir;

// The values every case starts from, flushed.
void writeFlushed(const std::string& path) {
    UserDefault store(path);
    store.setFloatForKey("Scale_Ratio", 0.92f);
    store.setIntegerForKey("Sound_int", 1);
    store.setStringForKey("name", "Pelindra");
    store.flush();
}

void expectFlushed(const UserDefault& store) {
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio", 0.0f), 0.92f);
    EXPECT_EQ(store.getIntegerForKey("Sound_int", 0), 1);
    EXPECT_EQ(store.getStringForKey("name", ""), "Pelindra");
}

// Another process with the store open in SQLite: it takes its lock, says so down a pipe, and
// gives the lock back (committing its own change) when told to or after `holdFor`.
class LockHolder {
  public:
    enum class Lock { Exclusive, Writing };

    LockHolder(const std::string& path, Lock lock, std::chrono::milliseconds holdFor)
        : path_(path) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const char* begin = lock == Lock::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
            if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
            sqlite3_exec(db, "INSERT OR REPLACE INTO data VALUES ('holder', 1, 7)", nullptr,
                         nullptr, nullptr);
            char byte = 'r';
            if (write(ready[1], &byte, 1) != 1) _exit(4);
            pollfd p{release[0], POLLIN, 0};
            poll(&p, 1, static_cast<int>(holdFor.count()));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 0;
        held_ = read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    // Gives the lock back and waits for the process to end; true when it ended cleanly.
    bool release() {
        if (pid_ <= 0) return false;
        char byte = 'g';
        // The process may have given the lock back and gone already.
        auto* previous = std::signal(SIGPIPE, SIG_IGN);
        (void)!write(release_, &byte, 1);
        std::signal(SIGPIPE, previous);
        ::close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    std::string path_;
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

const std::string kHeldLine = "is held by another process";

// A store locked by another process is never taken for damage: it is waited for, and while it
// stays locked this run keeps its changes in memory and leaves the file exactly as it was.
TEST(UserDefaultFaults, AStoreHeldByAnotherProcessIsLeftUntouched) {
    using namespace std::chrono_literals;
    const struct {
        const char* what;
        LockHolder::Lock lock;
        bool readable;  // whether this run can still read the file while it is held
    } cases[] = {
        {"locked outright", LockHolder::Lock::Exclusive, false},
        {"in the middle of a write", LockHolder::Lock::Writing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = dir.file(UserDefault::kFileName);
        writeFlushed(path);
        LockHolder holder(path, c.lock, 60s);
        ASSERT_TRUE(holder.held());
        const std::string before = readFile(path);
        Log::getInstance().clear();
        LevelRecorder levels;
        {
            UserDefault store(path);
            if (c.readable) expectFlushed(store);
            store.setIntegerForKey("Sound_int", 0);
            store.flush();
            EXPECT_FALSE(store.isPersistent());
            EXPECT_EQ(store.getIntegerForKey("Sound_int", 1), 0) << "kept in memory";
        }
        EXPECT_TRUE(logHas(kHeldLine)) << logText();
        EXPECT_EQ(levels.levelOf(kHeldLine), LogLevel::Warning) << "shown without --verbose";
        EXPECT_FALSE(logHas("damaged")) << logText();
        EXPECT_EQ(readFile(path), before);
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));

        ASSERT_TRUE(holder.release());
        Log::getInstance().clear();
        UserDefault after(path);
        EXPECT_TRUE(after.isPersistent());
        expectFlushed(after);
        EXPECT_EQ(after.getIntegerForKey("holder", 0), 7) << "the other process's write stands";
        EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
    }
}

// A host repeating a callback writes the value the store holds already: there is nothing to
// write, so even another process holding the lock costs no wait and the store stays as it is.
TEST(UserDefaultFaults, AValueWrittenAgainUnchangedTouchesNothing) {
    using namespace std::chrono_literals;
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    writeFlushed(path);
    UserDefault store(path);
    LockHolder holder(path, LockHolder::Lock::Writing, 60s);
    ASSERT_TRUE(holder.held());
    Log::getInstance().clear();
    for (int i = 0; i < 3; ++i) {
        store.setFloatForKey("Scale_Ratio", 0.92f);
        store.setIntegerForKey("Sound_int", 1);
        store.setStringForKey("name", "Pelindra");
        store.flush();
    }
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(logHas(kHeldLine)) << logText();
    expectFlushed(store);

    // A value of another type is a change, even where it compares equal as a number.
    store.setFloatForKey("Sound_int", 1.0f);
    store.flush();
    EXPECT_TRUE(logHas(kHeldLine)) << logText();
}

// A lock given back while the store waits for it is simply waited out.
TEST(UserDefaultFaults, ALockGivenBackInTimeIsWaitedFor) {
    using namespace std::chrono_literals;
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    writeFlushed(path);
    LockHolder holder(path, LockHolder::Lock::Exclusive, 200ms);
    ASSERT_TRUE(holder.held());
    Log::getInstance().clear();
    {
        UserDefault store(path);
        EXPECT_TRUE(store.isPersistent());
        expectFlushed(store);
        store.setIntegerForKey("Sound_int", 0);
        store.flush();
    }
    EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
    UserDefault after(path);
    EXPECT_EQ(after.getIntegerForKey("Sound_int", 1), 0);
}

// A write version this SQLite does not know (byte 18 of the header) opens the file read-only:
// every write would fail. It is damage: the file is moved aside and what it held goes on in a
// fresh store.
TEST(UserDefaultFaults, AHeaderThatOpensReadOnlyIsReplacedKeepingItsValues) {
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    writeFlushed(path);
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 100u);
    bytes[18] = 3;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Log::getInstance().clear();
    {
        UserDefault store(path);
        EXPECT_TRUE(store.isPersistent());
        expectFlushed(store);
        store.setIntegerForKey("after", 5);
        store.flush();
    }
    EXPECT_TRUE(logHas("UserDefault: store " + path +
                       " is damaged (it opens read-only); moved it to " + path + ".corrupt"))
        << logText();
    EXPECT_EQ(readFile(path + ".corrupt"), bytes);
    Log::getInstance().clear();
    UserDefault reopened(path);
    expectFlushed(reopened);
    EXPECT_EQ(reopened.getIntegerForKey("after", 0), 5);
    EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
}

// A store whose header opens it read-only (a write version this SQLite does not know): damaged,
// with every value still readable.
std::string writeDamaged(const std::string& path) {
    writeFlushed(path);
    std::string bytes = readFile(path);
    if (bytes.size() > 18) bytes[18] = 3;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

// The process is killed between two steps of replacing a damaged store: the next run still
// finds every value that could be read, whichever step it was.
TEST(UserDefaultFaults, ASalvageKilledBetweenItsStepsLosesNothingReadable) {
    for (const char* step : {"written beside", "kept aside", "swapped in"}) {
        SCOPED_TRACE(std::string("killed after: ") + step);
        ScratchDir dir;
        const std::string path = dir.file(UserDefault::kFileName);
        writeDamaged(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault store(path, [step](const char* done) {
                if (std::string(done) == step) _exit(0);
            });
            _exit(1);  // the step never came
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed at the step";
        {
            UserDefault next(path);
            EXPECT_TRUE(next.isPersistent());
            expectFlushed(next);
        }
        Log::getInstance().clear();
        UserDefault after(path);
        expectFlushed(after);
        EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
        EXPECT_FALSE(std::filesystem::exists(path + UserDefault::kSalvageSuffix));
    }
}

// A small filesystem of this test's own: a tmpfs mounted in a mount namespace of its own (as
// root, or through a user namespace), so nothing outside the test sees it.
bool mountSmallFilesystem(const std::string& dir, std::string& why) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        why = std::string("cannot make a mount namespace: ") + std::strerror(errno);
        return false;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0) {
        why = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// `target` made read-only for this process, whoever it runs as: `source` (or `target` itself)
// bind-mounted over it read-only in a mount namespace of the test's own; where no namespace can
// be made, write permission taken away (which binds every user but root). False, with `why`,
// when neither works.
bool makeReadOnly(const std::string& target, const std::string& source, std::string& why) {
    const std::string from = source.empty() ? target : source;
    if ((unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount(from.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0) {
        if (!source.empty()) return true;  // a writable file laid over a read-only folder
        if (mount(nullptr, target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0)
            return true;
        umount2(target.c_str(), MNT_DETACH);
    }
    if (geteuid() == 0) {
        why = std::string("root, and no read-only mount can be made: ") + std::strerror(errno);
        return false;
    }
    if (!source.empty()) return true;  // the file stays writable under a folder made read-only
    std::filesystem::permissions(target,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    return true;
}

void undoReadOnly(const std::string& target) {
    umount2(target.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
}

// A store this process may only read, or in a folder it may only read, is neither damaged nor
// touched: the log says it is read-only, nothing is moved or deleted, and the run goes on with
// its values in memory.
TEST(UserDefaultFaults, AReadOnlyStoreOrFolderIsSaidToBeReadOnlyAndLeftUntouched) {
    struct Case {
        const char* what;
        bool folder;    // the folder is read-only (else the store file alone)
        bool fileOver;  // the store file itself stays writable, laid over the read-only folder
    };
    for (const Case& c : {Case{"the store file", false, false}, Case{"the folder", true, false},
                          Case{"the folder, not its store", true, true}}) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        const std::string dir = scratch.file("data");
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + UserDefault::kFileName;
        const std::string real = scratch.file("real.sqlite");
        writeFlushed(c.fileOver ? real : path);
        if (c.fileOver) std::ofstream(path) << "";  // where the real file is laid
        const std::string bytes = readFile(c.fileOver ? real : path);
        std::string why;
        if (!makeReadOnly(c.folder ? dir : path, "", why)) GTEST_SKIP() << why;
        if (c.fileOver && !makeReadOnly(path, real, why)) GTEST_SKIP() << why;
        Log::getInstance().clear();
        {
            UserDefault store(path);
            EXPECT_FALSE(store.isPersistent());
            expectFlushed(store);
            store.setIntegerForKey("Sound_int", 0);
            store.flush();
            EXPECT_EQ(store.getIntegerForKey("Sound_int", 1), 0) << "the run plays on in memory";
        }
        EXPECT_TRUE(logHas("UserDefault: store " + path + " is read-only (")) << logText();
        EXPECT_FALSE(logHas("damaged")) << logText();
        EXPECT_EQ(readFile(path), bytes) << "the store is as it was";
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
        EXPECT_FALSE(std::filesystem::exists(path + UserDefault::kSalvageSuffix));
        if (c.fileOver) undoReadOnly(path);
        undoReadOnly(c.folder ? dir : path);
    }
}

// Fills the filesystem holding dir to the last byte.
void fillUp(const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string block(4096, '\0');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
    }
    std::fclose(out);
    out = std::fopen(file.c_str(), "ab");  // the last partial block, byte by byte
    while (out && std::fputc(0, out) != EOF && std::fflush(out) == 0) {
    }
    if (out) std::fclose(out);
}

// A full disk is said as a full disk, never taken for damage; what was flushed stays, and the
// changes that could not go out are written by the first flush after space comes back.
TEST(UserDefaultFaults, AFullDiskLosesNothingFlushedAndCatchesUpLater) {
    ScratchDir scratch;
    const std::string dir = scratch.file("small");
    std::filesystem::create_directories(dir);
    std::string why;
    ASSERT_TRUE(mountSmallFilesystem(dir, why)) << why;
    const std::string path = dir + "/" + UserDefault::kFileName;
    writeFlushed(path);
    {
        UserDefault store(path);
        fillUp(dir + "/filler");
        Log::getInstance().clear();
        LevelRecorder levels;
        store.setStringForKey("picture", std::string(64 * 1024, 'p'));
        store.setIntegerForKey("Sound_int", 0);
        store.flush();
        EXPECT_TRUE(logHas("the disk is full")) << logText();
        EXPECT_EQ(levels.levelOf("the disk is full"), LogLevel::Warning);
        EXPECT_FALSE(logHas("damaged")) << logText();
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("Sound_int", 1), 0);

        // Another look at the file meanwhile: everything flushed, nothing of the failed flush.
        {
            UserDefault peek(path);
            expectFlushed(peek);
            EXPECT_EQ(peek.getStringForKey("picture", "none"), "none");
        }
        // A store made on the full disk cannot be made, and says why.
        Log::getInstance().clear();
        UserDefault fresh(dir + "/Other.sqlite");
        EXPECT_FALSE(fresh.isPersistent());
        EXPECT_TRUE(logHas("UserDefault: cannot open store " + dir +
                           "/Other.sqlite (database or disk is full); values are kept in "
                           "memory and each flush tries the file again"))
            << logText();
        EXPECT_FALSE(logHas("damaged")) << logText();

        std::filesystem::remove(dir + "/filler");
        Log::getInstance().clear();
        store.flush();
        EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
    UserDefault reopened(path);
    EXPECT_EQ(reopened.getStringForKey("picture", "").size(), 64u * 1024);
    EXPECT_EQ(reopened.getIntegerForKey("Sound_int", 1), 0);
    EXPECT_EQ(reopened.getFloatForKey("Scale_Ratio", 0.0f), 0.92f);
    umount2(dir.c_str(), MNT_DETACH);
}

// A disk already full when the store is first made: the values live in memory, each flush
// tries the file again and says so as a warning, and the first flush after space comes back
// writes everything set meanwhile.
TEST(UserDefaultFaults, AFullDiskAtTheFirstOpenIsTriedAgainByEachFlush) {
    FullDisk disk;  // made first, so that it outlives every store opened on it
    ScratchDir dir;
    const std::string path = dir.file(UserDefault::kFileName);
    const std::string warning = "UserDefault: cannot open store " + path +
                                " (database or disk is full); values are kept in memory and "
                                "each flush tries the file again";
    disk.fill();
    Log::getInstance().clear();
    LevelRecorder levels;
    {
        UserDefault store(path);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(Log::getInstance().contains(warning)) << logText();
        EXPECT_EQ(levels.levelOf(warning), LogLevel::Warning);
        store.setFloatForKey("Scale_Ratio", 0.92f);
        store.setIntegerForKey("Sound_int", 1);
        Log::getInstance().clear();
        store.flush();
        EXPECT_EQ(Log::getInstance().lines(), std::vector<std::string>{warning}) << "tried again";
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("Sound_int", 0), 1) << "kept in memory";

        disk.free();
        store.setStringForKey("name", "Pelindra");
        Log::getInstance().clear();
        store.flush();
        EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
        EXPECT_TRUE(store.isPersistent());
        UserDefault peek(path);
        expectFlushed(peek);
    }
    Log::getInstance().clear();
    UserDefault reopened(path);
    expectFlushed(reopened);
    EXPECT_TRUE(Log::getInstance().lines().empty()) << logText();
}

// Each line says what really happened: why a store could not be opened, and that a damaged
// file that could not be moved aside was removed instead.
TEST(UserDefaultFaults, LogLinesSayWhatHappened) {
    ScratchDir dir;
    dir.mkdir("a-directory");
    Log::getInstance().clear();
    {
        UserDefault store(dir.file("a-directory"));
        EXPECT_FALSE(store.isPersistent());
    }
    EXPECT_EQ(Log::getInstance().lines(),
              std::vector<std::string>{"UserDefault: cannot open store " + dir.file("a-directory") +
                                       " (unable to open database file); values are kept in "
                                       "memory and each flush tries the file again"});

    const std::string path = dir.file(UserDefault::kFileName);
    std::ofstream(path) << std::string(3000, 'z');
    // Every name a damaged copy could take is in the way.
    for (int n = 1; n <= UserDefault::kDamagedCopies; ++n)
        dir.mkdir(std::string(UserDefault::kFileName) + ".corrupt" +
                  (n == 1 ? std::string() : "." + std::to_string(n)) + "/in-the-way");
    Log::getInstance().clear();
    LevelRecorder levels;
    {
        UserDefault store(path);
        EXPECT_TRUE(store.isPersistent());
        store.setIntegerForKey("after", 1);
    }
    ASSERT_EQ(Log::getInstance().lines().size(), 1u) << logText();
    EXPECT_EQ(
        Log::getInstance().lines()[0].rfind("UserDefault: store " + path +
                                                " is damaged (file is not a database); cannot "
                                                "move it aside (",
                                            0),
        0u)
        << logText();
    EXPECT_NE(Log::getInstance().lines()[0].find(
                  "(every name from " + path + ".corrupt to " + path + ".corrupt." +
                  std::to_string(UserDefault::kDamagedCopies) +
                  " holds an earlier copy), removed it, starting a new store"),
              std::string::npos)
        << logText();
    EXPECT_EQ(levels.levelOf("removed it"), LogLevel::Warning);
    EXPECT_EQ(UserDefault(path).getIntegerForKey("after", 0), 1);
}

}  // namespace
}  // namespace engine
