// UserDefault: the persistent key-value store in one SQLite file, its values typed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// The persistent key-value store: one SQLite file, "UserDefault.sqlite", in the writable
// directory the host picks. Values keep their type. Writes since the last flush() sit in an open
// transaction (a write of the value a key holds already is no write); flush() commits them, so a
// process killed at any moment leaves the last flushed state behind. A file that turns out
// damaged, not a database, or opening read-only by its header is read row by row for every
// value that can still be read; those values are written and committed in a fresh store beside
// it (".salvage"), the damaged file is kept under a name of its own (".corrupt", then
// ".corrupt.2" and on, so an earlier damaged copy is never replaced), and the fresh store is
// renamed over it: a process killed at any step leaves a store that holds every value that could
// be read. A store file or folder the system will not let this process write (a read-only
// mount, no write permission) is said to be read-only and left as it is; the run keeps its
// values in memory. A store another process holds locked is waited for (kBusyTimeoutMs); while it
// stays locked, this run reads what it could and keeps its changes in memory, leaving the file
// untouched. A file that cannot be opened at all (a full disk at the first run) leaves the
// values in memory, and each flush tries the file again until it opens. A full disk fails the
// flush with a warning; the changes stay pending and go out with the next flush that succeeds.
// Every failure is logged as a warning.
class UserDefault {
  public:
    using Value = std::variant<bool, int, float, double, std::string>;

    static constexpr const char* kFileName = "UserDefault.sqlite";
    // How long a store locked by another process is waited for before this run goes on without
    // writing to it.
    static constexpr int kBusyTimeoutMs = 2000;
    // How many damaged copies are kept beside the store: ".corrupt", ".corrupt.2" ... up to
    // this number. When every name is taken, a newly damaged file is removed.
    static constexpr int kDamagedCopies = 10;
    // The fresh store written beside a damaged one before it takes its place.
    static constexpr const char* kSalvageSuffix = ".salvage";
    // Called between the steps of replacing a damaged file ("written beside", "kept aside",
    // "swapped in"): a test stops the process there to show that no step loses a value.
    using SalvageStep = std::function<void(const char* step)>;

    // The shared store, opened on first use in the store directory.
    static UserDefault* getInstance();
    // Directory the shared store lives in (created when missing). Until a host sets one (or
    // after it sets ""), the engine's writable path, FileUtils::getWritablePath(). Changing it
    // closes a store that is open elsewhere.
    static void setStorePath(const std::string& directory);
    static std::string storePath();
    // Commits pending writes and closes the shared store; the next getInstance() opens it again.
    static void close();

    // Opens (or creates) the store file at filePath. Prefer getInstance(); this is for hosts
    // and tests that need a store of their own.
    explicit UserDefault(std::string filePath, SalvageStep onSalvageStep = {});
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Makes every write so far durable.
    void flush();

    // Every key with its typed value, ordered by key.
    std::vector<std::pair<std::string, Value>> entries() const;
    const std::string& filePath() const { return path_; }
    // False while no file is open: none could be opened yet (each flush tries again), another
    // process holds it, or a damaged one could be neither moved aside nor removed; the values
    // then live in memory.
    bool isPersistent() const { return db_ != nullptr; }

  private:
    // What went wrong with the file, by what SQLite said.
    struct Problem {
        enum class Kind { None, Damage, ReadOnly, Busy, Full, Other } kind = Kind::None;
        std::string why;
    };

    const Value* find(const char* key) const;
    // What every backend's set() starts with: keeps `value` under `key` and gives the value
    // kept, or nothing when there is nothing to write (no key, or the value it holds already).
    Value* keep(const char* key, Value value);
    void set(const char* key, Value value);
    bool writeRow(const std::string& key, const Value& value);
    bool ensureTransaction();
    bool commitPending();
    Problem lastProblem() const;
    void handleFailure(const Problem& problem, const std::string& what);
    void replaceDamaged(const std::string& why, const std::string& kept);
    void commitRecovered();
    void keepInMemory(const std::string& why);
    void keepReadOnly(const std::string& why);
    Problem classify(int code, std::string why) const;
    bool writeBeside(const std::string& file, std::string& why) const;
    void cannotOpen(const Problem& problem);
    void openStore();
    bool tryOpen(Problem& problem);
    bool loadEntries(Problem& problem);
    void closeDb();
    bool exec(const char* sql);

    std::string path_;
    SalvageStep onSalvageStep_;
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
    // The file could not be opened: the next flush with changes to write tries it again.
    bool retryOpen_ = false;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last commit that went through.
    std::set<std::string, std::less<>> pending_;
    // The browser's store (one item written whole by flush()): a change not written yet.
    bool dirty_ = false;
};

}  // namespace engine
