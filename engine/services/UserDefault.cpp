// UserDefault: opening or moving aside the file, writing rows in a transaction, and failures.
#include "engine/services/UserDefault.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <type_traits>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Statement handle that finalises itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt != nullptr; }
};

constexpr const char* kMemoryOnly = "values are kept in memory only";

}  // namespace

UserDefault::UserDefault(std::string filePath) : path_(std::move(filePath)) {
    openStore();
}

UserDefault::~UserDefault() {
    flush();
    closeDb();
}

void UserDefault::openStore() {
    Problem problem;
    if (tryOpen(problem)) return;
    // Whatever could be read survives: a store that opens read-only loads whole.
    auto readable = std::move(values_);
    closeDb();
    switch (problem.kind) {
        case Problem::Kind::Damage: {
            if (!moveAside(problem.why)) {  // said so; the file stays as it is
                values_ = std::move(readable);
                return;
            }
            Problem again;
            if (!tryOpen(again)) {
                closeDb();
                problem = again;
                break;
            }
            values_ = std::move(readable);
            for (const auto& entry : values_) pending_.insert(entry.first);
            if (!pending_.empty() && (!ensureTransaction() || !exec("COMMIT"))) {
                handleFailure(lastProblem(), "carry the readable values over");
                return;
            }
            pending_.clear();
            inTransaction_ = false;
            return;
        }
        case Problem::Kind::Busy:
            values_ = std::move(readable);
            keepInMemory(problem.why);
            return;
        case Problem::Kind::None:
        case Problem::Kind::Full:
        case Problem::Kind::Other:
            break;
    }
    values_ = std::move(readable);
    if (!problem.why.empty())
        engine::logWarning("UserDefault: cannot open store %s (%s); %s", path_.c_str(),
                           problem.why.c_str(), kMemoryOnly);
}

UserDefault::Problem UserDefault::lastProblem() const {
    if (!db_) return {Problem::Kind::Other, "no database connection"};
    const int code = sqlite3_extended_errcode(db_);
    std::string why = sqlite3_errmsg(db_);
    if (why.empty() || why == "not an error") why = sqlite3_errstr(code);
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        // A file that will not take writes is as good as damaged: nothing would ever be saved.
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
        problem = {Problem::Kind::Other, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A rollback journal with full syncs: a commit is on disk when COMMIT returns, and a commit
    // cut short by a kill is rolled back from the journal on the next open.
    if (!exec("PRAGMA synchronous=FULL") || !exec("PRAGMA journal_mode=DELETE")) {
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
            problem = {Problem::Kind::Damage, verdict ? verdict : "integrity check failed"};
            return false;
        }
    }
    if (!exec("CREATE TABLE IF NOT EXISTS data ("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
        problem = lastProblem();
        return false;
    }
    if (!loadEntries(problem)) return false;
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
        switch (sqlite3_column_int(select.stmt, 1)) {
            case 0:
                values_[key] = sqlite3_column_int(select.stmt, 2) != 0;
                break;
            case 1:
                values_[key] = sqlite3_column_int(select.stmt, 2);
                break;
            case 2:
                values_[key] = static_cast<float>(sqlite3_column_double(select.stmt, 2));
                break;
            case 3:
                values_[key] = sqlite3_column_double(select.stmt, 2);
                break;
            case 4: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
                const int bytes = sqlite3_column_bytes(select.stmt, 2);
                values_[key] =
                    text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
                break;
            }
            default:
                break;  // a type this build does not know: leave it alone
        }
    }
    if (rc != SQLITE_DONE) {
        problem = lastProblem();
        return false;
    }
    return true;
}

// False when the file could be neither moved nor removed (then it is left as it is).
bool UserDefault::moveAside(const std::string& problem) {
    const std::string aside = path_ + ".corrupt";
    std::error_code moveError;
    std::filesystem::rename(path_, aside, moveError);
    // A journal left beside the damaged file belongs to it, not to the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (!std::filesystem::exists(path_ + suffix, ignored)) continue;
        std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
        if (ignored) std::filesystem::remove(path_ + suffix, ignored);
    }
    if (!moveError) {
        engine::logWarning(
            "UserDefault: store %s is damaged (%s); moved it to %s, starting a new store",
            path_.c_str(), problem.c_str(), aside.c_str());
        return true;
    }
    std::error_code removeError;
    if (std::filesystem::remove(path_, removeError) && !removeError) {
        engine::logWarning(
            "UserDefault: store %s is damaged (%s); cannot move it aside (%s), removed "
            "it, starting a new store",
            path_.c_str(), problem.c_str(), moveError.message().c_str());
        return true;
    }
    engine::logWarning(
        "UserDefault: store %s is damaged (%s); cannot move it aside (%s) nor remove it "
        "(%s); %s",
        path_.c_str(), problem.c_str(), moveError.message().c_str(),
        removeError ? removeError.message().c_str() : "it is still there", kMemoryOnly);
    return false;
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
    if (!key) return;
    Value& stored = values_[key];
    stored = std::move(value);
    if (!db_) return;
    pending_.insert(key);
    if (ensureTransaction() && writeRow(key, stored)) return;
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

// Writes one row inside the open transaction.
bool UserDefault::writeRow(const std::string& key, const Value& value) {
    Statement insert(db_, "INSERT OR REPLACE INTO data (key, type, value) VALUES (?1, ?2, ?3)");
    if (!insert) return false;
    sqlite3_bind_text(insert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert.stmt, 2, static_cast<int>(value.index()));
    std::visit(
        [&](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) {
                sqlite3_bind_text(insert.stmt, 3, x.data(), static_cast<int>(x.size()),
                                  SQLITE_TRANSIENT);
            } else if constexpr (std::is_floating_point_v<X>) {
                sqlite3_bind_double(insert.stmt, 3, static_cast<double>(x));
            } else {
                sqlite3_bind_int(insert.stmt, 3, static_cast<int>(x));
            }
        },
        value);
    return sqlite3_step(insert.stmt) == SQLITE_DONE;
}

// A write or commit failed: `what` was being done. Damage is recovered from; a store another
// process keeps locked is left to it for the rest of the run; a full disk keeps the changes
// pending for the next flush.
void UserDefault::handleFailure(const Problem& problem, const std::string& what) {
    switch (problem.kind) {
        case Problem::Kind::Damage:
            if (recoverIfDamaged(problem)) return;
            break;
        case Problem::Kind::Busy:
            keepInMemory(problem.why);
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
    engine::logWarning(
        "UserDefault: store %s is held by another process (%s) after waiting %d ms; "
        "this run keeps its values in memory and leaves the file untouched",
        path_.c_str(), why.c_str(), kBusyTimeoutMs);
}

// The file went bad under an open store (it was overwritten, or the disk returned rubbish):
// move it aside like a damaged file found at open, and write everything known into a fresh
// store, in a transaction the next flush() commits. False when it could not be moved aside.
bool UserDefault::recoverIfDamaged(const Problem& problem) {
    auto known = std::move(values_);
    closeDb();
    const bool moved = moveAside(problem.why);
    Problem reopenProblem;
    const bool reopened = moved && tryOpen(reopenProblem);
    values_ = std::move(known);
    if (!reopened) {
        closeDb();
        if (moved)
            engine::logWarning("UserDefault: cannot open store %s (%s); %s", path_.c_str(),
                               reopenProblem.why.c_str(), kMemoryOnly);
        return true;
    }
    for (const auto& entry : values_) pending_.insert(entry.first);
    if (!ensureTransaction())
        engine::logWarning("UserDefault: cannot write the recovered values to %s: %s",
                           path_.c_str(), lastProblem().why.c_str());
    return true;
}

void UserDefault::flush() {
    if (!db_ || pending_.empty()) return;
    if (ensureTransaction() && exec("COMMIT")) {
        inTransaction_ = false;
        pending_.clear();
        return;
    }
    const Problem problem = lastProblem();
    if (db_ && sqlite3_get_autocommit(db_)) inTransaction_ = false;  // rolled back by SQLite
    handleFailure(problem, "flush");
    // Recovered from damage: the fresh store's transaction holds everything; commit it.
    if (problem.kind == Problem::Kind::Damage && db_ && exec("COMMIT")) {
        inTransaction_ = false;
        pending_.clear();
    }
}

}  // namespace engine
