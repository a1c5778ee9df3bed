// UserDefault on SQLite: opening, salvaging or moving aside the file, writing rows in a
// transaction, and failures.
#include "engine/services/UserDefault.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/native/SqliteStoreRows.h"
#include "engine/services/StoreAside.h"

namespace engine {

namespace {

using store_rows::Statement;

constexpr const char* kMemoryOnly = "values are kept in memory only";
constexpr const char* kRetried = "values are kept in memory and each flush tries the file again";
// How every store file is kept: a rollback journal with full syncs, and one table of values.
constexpr const char* kFullSync = "PRAGMA synchronous=FULL";
constexpr const char* kRollbackJournal = "PRAGMA journal_mode=DELETE";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS data (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// False only when the system refuses this process writes to `path` (no permission, a read-only
// mount); a path that is not there yet may still be made.
bool systemLetsWrite(const std::string& path) {
    if (::access(path.c_str(), W_OK) == 0) return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

void removeWithJournal(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path + "-journal", ignored);
}

}  // namespace

UserDefault::UserDefault(std::string filePath, SalvageStep onSalvageStep)
    : path_(std::move(filePath)), onSalvageStep_(std::move(onSalvageStep)) {
    openStore();
}

UserDefault::~UserDefault() {
    flush();
    closeDb();
}

// Opens and loads the file. Values set while it could not be opened (this is then a later try)
// win over the file's and stay pending for the next commit.
void UserDefault::openStore() {
    auto carried = std::move(values_);
    const auto changed = std::move(pending_);
    retryOpen_ = false;
    const auto keepChanges = [&] {
        for (const auto& key : changed)
            if (const auto it = carried.find(key); it != carried.end()) values_[key] = it->second;
    };
    Problem problem;
    if (tryOpen(problem)) {
        keepChanges();
        pending_ = changed;
        // What a salvage cut short left beside the store.
        removeWithJournal(path_ + kSalvageSuffix);
        return;
    }
    switch (problem.kind) {
        case Problem::Kind::Damage: {
            // Every row that still reads goes on in the fresh store, not only the rows before
            // the first damaged page.
            store_rows::Salvage salvaged = db_ ? store_rows::salvage(db_) : store_rows::Salvage{};
            const std::string kept = " with " + std::to_string(salvaged.values.size()) +
                                     " values read from it; " +
                                     std::to_string(salvaged.unreadable) + " found unreadable";
            values_ = std::move(salvaged.values);
            keepChanges();
            replaceDamaged(problem.why, kept);
            commitRecovered();
            return;
        }
        case Problem::Kind::Busy:
            keepChanges();  // over whatever could be read while the file was held
            keepInMemory(problem.why);
            return;
        case Problem::Kind::ReadOnly:
            keepChanges();
            keepReadOnly(problem.why);
            return;
        case Problem::Kind::None:
        case Problem::Kind::Full:
        case Problem::Kind::Other:
            break;
    }
    // A full disk at the first run, a directory not there yet: the file is tried again on flush.
    closeDb();
    keepChanges();
    pending_ = changed;
    retryOpen_ = true;
    cannotOpen(problem);
}

void UserDefault::cannotOpen(const Problem& problem) {
    engine::logWarning("UserDefault: cannot open store %s (%s); %s", path_.c_str(),
                       problem.why.c_str(), kRetried);
}

UserDefault::Problem UserDefault::lastProblem() const {
    if (!db_) return {Problem::Kind::Other, "no database connection"};
    const int code = sqlite3_extended_errcode(db_);
    std::string why = sqlite3_errmsg(db_);
    if (why.empty() || why == "not an error") why = sqlite3_errstr(code);
    return classify(code, std::move(why));
}

// What SQLite's answer `code` means for the store. A file or folder the system will not let
// this process write is read-only, whatever SQLite made of it.
UserDefault::Problem UserDefault::classify(int code, std::string why) const {
    const bool systemRefuses = !systemLetsWrite(path_) || !systemLetsWrite(folderOf(path_));
    if (systemRefuses && ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN))
        return {Problem::Kind::ReadOnly, why};
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        // A file that will not take writes (a header of a later write version) is as good as
        // damaged: nothing would ever be saved.
        case SQLITE_READONLY:
            return {Problem::Kind::Damage, why};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Problem::Kind::Busy, why};
        case SQLITE_FULL:
            return {Problem::Kind::Full, why};
        default:
            return {Problem::Kind::Other, why};
    }
}

// True when the store is open and loaded. On failure `problem` says what kind of failure it
// was and why; only damage to the file itself is Damage.
bool UserDefault::tryOpen(Problem& problem) {
    problem = {};
    values_.clear();
    pending_.clear();
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = classify(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        if (problem.kind != Problem::Kind::ReadOnly) problem.kind = Problem::Kind::Other;
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A rollback journal with full syncs: a commit is on disk when COMMIT returns, and a commit
    // cut short by a kill is rolled back from the journal on the next open.
    if (!exec(kFullSync) || !exec(kRollbackJournal)) {
        problem = lastProblem();
        return false;
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check) {
            problem = lastProblem();
            return false;
        }
        const int step = sqlite3_step(check.stmt);
        if (step != SQLITE_ROW) {
            problem = lastProblem();
            return false;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!verdict || std::string(verdict) != "ok") {
            std::string why = verdict ? verdict : "integrity check failed";
            std::replace(why.begin(), why.end(), '\n', ' ');  // one log line
            problem = {Problem::Kind::Damage, why};
            return false;
        }
    }
    if (!exec(kCreateTable)) {
        problem = lastProblem();
        return false;
    }
    if (!loadEntries(problem)) return false;
    // The system lets this process read the file but not write it or its journal beside it.
    if (!systemLetsWrite(path_) || !systemLetsWrite(folderOf(path_))) {
        problem = {Problem::Kind::ReadOnly, std::string("this process may not write ") +
                                                (systemLetsWrite(path_) ? "its folder" : "it")};
        return false;
    }
    // A damaged header (a write version this SQLite does not know) opens the file read-only.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = {Problem::Kind::Damage, "it opens read-only"};
        return false;
    }
    return true;
}

bool UserDefault::loadEntries(Problem& problem) {
    Statement select(db_, "SELECT key, type, value FROM data");
    if (!select) {
        problem = lastProblem();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        if (!key) continue;
        // A type this build does not know is left alone.
        if (auto value = store_rows::valueAt(select.stmt, 1)) values_[key] = std::move(*value);
    }
    if (rc != SQLITE_DONE) {
        problem = lastProblem();
        return false;
    }
    return true;
}

// The damaged file is replaced by a fresh store holding every value in memory: written and
// committed beside it, the damaged file kept aside (or, failing that, let go), the fresh one
// renamed over it and opened. Until the rename the damaged file is where it was, so a process
// killed at any step leaves either it (to be read again) or the fresh store. `kept` ends the log
// line: what the fresh store starts with. When the fresh store cannot be written or put in
// place, the values stay in memory for the rest of the run and the file is left as it is.
void UserDefault::replaceDamaged(const std::string& why, const std::string& kept) {
    closeDb();
    const auto memoryOnly = [&](const char* step, const std::string& failure) {
        engine::logWarning("UserDefault: store %s is damaged (%s); cannot %s (%s); %s",
                           path_.c_str(), why.c_str(), step, failure.c_str(), kMemoryOnly);
        removeWithJournal(path_ + kSalvageSuffix);
        pending_.clear();
        retryOpen_ = false;
    };
    const auto step = [&](const char* done) {
        if (onSalvageStep_) onSalvageStep_(done);
    };
    const std::string beside = path_ + kSalvageSuffix;
    std::string failure;
    if (!writeBeside(beside, failure)) return memoryOnly("write a fresh store beside it", failure);
    step("written beside");
    const store_aside::Moved moved = store_aside::keepAside(path_, kDamagedCopies);
    step("kept aside");
    std::error_code swapError;
    std::filesystem::rename(beside, path_, swapError);
    if (swapError) return memoryOnly("put the fresh store in its place", swapError.message());
    store_aside::syncFolder(path_);
    step("swapped in");
    if (!moved.aside.empty())
        engine::logWarning(
            "UserDefault: store %s is damaged (%s); moved it to %s, starting a new "
            "store%s",
            path_.c_str(), why.c_str(), moved.aside.c_str(), kept.c_str());
    else
        engine::logWarning(
            "UserDefault: store %s is damaged (%s); cannot move it aside (%s), removed it, "
            "starting a new store%s",
            path_.c_str(), why.c_str(), moved.why.c_str(), kept.c_str());
    auto known = std::move(values_);
    Problem reopen;
    const bool reopened = tryOpen(reopen);
    values_ = std::move(known);  // the fresh store holds every one of them
    if (reopened) return;
    closeDb();
    for (const auto& entry : values_) pending_.insert(entry.first);
    retryOpen_ = true;
    cannotOpen(reopen);
}

// A fresh store at `file` holding every value in memory, committed and closed.
bool UserDefault::writeBeside(const std::string& file, std::string& why) const {
    removeWithJournal(file);
    sqlite3* db = nullptr;
    bool written = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr) == SQLITE_OK;
    const auto run = [&](const char* sql) {
        return written && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    written =
        run(kFullSync) && run(kRollbackJournal) && run(kCreateTable) && run("BEGIN IMMEDIATE");
    for (const auto& [key, value] : values_)
        written = written && store_rows::writeRow(db, key, value);
    written = run("COMMIT");
    if (!written) why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    if (!written) removeWithJournal(file);
    return written;
}

// The fresh store that replaced a damaged file takes everything known at once.
void UserDefault::commitRecovered() {
    if (!db_ || pending_.empty() || commitPending()) return;
    const Problem problem = lastProblem();
    if (problem.kind == Problem::Kind::Damage)  // the fresh file as well: not moved again now
        engine::logWarning("UserDefault: cannot write the recovered values to %s: %s",
                           path_.c_str(), problem.why.c_str());
    else
        handleFailure(problem, "write the recovered values");
}

void UserDefault::closeDb() {
    if (db_) sqlite3_close_v2(db_);  // an open transaction is rolled back
    db_ = nullptr;
    inTransaction_ = false;
}

bool UserDefault::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void UserDefault::set(const char* key, Value value) {
    const Value* stored = keep(key, std::move(value));
    if (!stored) return;
    if (!db_) {
        if (retryOpen_) pending_.insert(key);  // for the flush that opens the file at last
        return;
    }
    pending_.insert(key);
    if (ensureTransaction() && writeRow(key, *stored)) return;
    handleFailure(lastProblem(), std::string("write ") + key);
}

// Makes sure a transaction is open and holds every change since the last commit. SQLite rolls
// a transaction back by itself after some failures (a full disk); the changes are then written
// again into a new one.
bool UserDefault::ensureTransaction() {
    if (inTransaction_ && !sqlite3_get_autocommit(db_)) return true;
    inTransaction_ = false;
    if (!exec("BEGIN IMMEDIATE")) return false;
    inTransaction_ = true;
    for (const auto& key : pending_) {
        const auto it = values_.find(key);
        if (it != values_.end() && !writeRow(key, it->second)) return false;
    }
    return true;
}

// Commits every pending change; false (with the transaction rolled back or still open, and
// the changes still pending) when that failed.
bool UserDefault::commitPending() {
    if (ensureTransaction() && exec("COMMIT")) {
        inTransaction_ = false;
        pending_.clear();
        return true;
    }
    if (sqlite3_get_autocommit(db_)) inTransaction_ = false;  // rolled back by SQLite
    return false;
}

// Writes one row inside the open transaction.
bool UserDefault::writeRow(const std::string& key, const Value& value) {
    return store_rows::writeRow(db_, key, value);
}

// A write or commit failed: `what` was being done. Damage is recovered from; a store another
// process keeps locked is left to it for the rest of the run; a full disk keeps the changes
// pending for the next flush.
void UserDefault::handleFailure(const Problem& problem, const std::string& what) {
    switch (problem.kind) {
        case Problem::Kind::Damage:
            // The file went bad under an open store (it was overwritten, or the disk returned
            // rubbish): everything this run knows goes into a fresh store.
            replaceDamaged(problem.why, "");
            return;
        case Problem::Kind::Busy:
            keepInMemory(problem.why);
            return;
        case Problem::Kind::ReadOnly:
            keepReadOnly(problem.why);
            return;
        case Problem::Kind::Full:
            engine::logWarning(
                "UserDefault: cannot %s in %s: the disk is full (%s); the changes stay "
                "in memory and go out with the next flush that succeeds",
                what.c_str(), path_.c_str(), problem.why.c_str());
            return;
        case Problem::Kind::None:
        case Problem::Kind::Other:
            break;
    }
    engine::logWarning("UserDefault: cannot %s in %s: %s", what.c_str(), path_.c_str(),
                       problem.why.c_str());
}

// Another process holds the store: this run reads what it loaded and writes nothing to the
// file, so the two never write to different files or over each other.
void UserDefault::keepInMemory(const std::string& why) {
    closeDb();
    pending_.clear();
    retryOpen_ = false;
    engine::logWarning(
        "UserDefault: store %s is held by another process (%s) after waiting %d ms; "
        "this run keeps its values in memory and leaves the file untouched",
        path_.c_str(), why.c_str(), kBusyTimeoutMs);
}

// The system lets this process only read the store or its folder: nothing there is touched,
// and the run goes on with the values in memory.
void UserDefault::keepReadOnly(const std::string& why) {
    closeDb();
    pending_.clear();
    retryOpen_ = false;
    engine::logWarning(
        "UserDefault: store %s is read-only (%s); this run keeps its values in memory and "
        "leaves the file untouched",
        path_.c_str(), why.c_str());
}

void UserDefault::flush() {
    // A file that could not be opened is tried again whenever there is something to write.
    if (!db_ && retryOpen_ && !pending_.empty()) openStore();
    if (!db_ || pending_.empty() || commitPending()) return;
    const Problem problem = lastProblem();
    handleFailure(problem, "flush");
    // Recovered from damage: the fresh store takes everything.
    if (problem.kind == Problem::Kind::Damage) commitRecovered();
}

}  // namespace engine
