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

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

UserDefault::UserDefault(std::string filePath) : path_(std::move(filePath)) {
    openStore();
}

UserDefault::~UserDefault() {
    flush();
    closeDb();
}

void UserDefault::openStore() {
    std::string problem;
    if (tryOpen(problem)) return;
    closeDb();
    if (!problem.empty()) {
        moveAside(problem);
        if (tryOpen(problem)) return;
        closeDb();
    }
    values_.clear();
    engine::log("UserDefault: cannot open store %s (%s); values are kept in memory only",
                path_.c_str(), problem.c_str());
}

// True when the store is open and loaded. On failure `problem` says why when the file itself is
// at fault (damaged, not a database); it stays empty when the file could not be opened at all.
bool UserDefault::tryOpen(std::string& problem) {
    problem.clear();
    values_.clear();
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        problem.clear();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A rollback journal with full syncs: a commit is on disk when COMMIT returns, and a commit
    // cut short by a kill is rolled back from the journal on the next open.
    if (!exec("PRAGMA synchronous=FULL") || !exec("PRAGMA journal_mode=DELETE")) {
        if (isDamage(sqlite3_extended_errcode(db_))) problem = sqlite3_errmsg(db_);
        return false;
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check) {
            if (isDamage(sqlite3_extended_errcode(db_))) problem = sqlite3_errmsg(db_);
            return false;
        }
        const int rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) {
            problem = sqlite3_errmsg(db_);
            return false;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!verdict || std::string(verdict) != "ok") {
            problem = verdict ? verdict : "integrity check failed";
            return false;
        }
    }
    if (!exec("CREATE TABLE IF NOT EXISTS data ("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    return loadEntries(problem);
}

bool UserDefault::loadEntries(std::string& problem) {
    Statement select(db_, "SELECT key, type, value FROM data");
    if (!select) {
        problem = sqlite3_errmsg(db_);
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
        problem = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void UserDefault::moveAside(const std::string& problem) {
    const std::string aside = path_ + ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    // A journal left beside the damaged file belongs to it, not to the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + suffix, ignored))
            std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
    }
    if (ec) {
        std::filesystem::remove(path_, ec);
        engine::log("UserDefault: store %s is damaged (%s); removed it, starting a new store",
                    path_.c_str(), problem.c_str());
    } else {
        engine::log("UserDefault: store %s is damaged (%s); moved it to %s, starting a new store",
                    path_.c_str(), problem.c_str(), aside.c_str());
    }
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
    if (write(key, stored)) return;
    if (!recoverIfDamaged())
        engine::log("UserDefault: cannot write %s: %s", key, sqlite3_errmsg(db_));
}

// Writes one row inside the open transaction, starting one when none is open.
bool UserDefault::write(const std::string& key, const Value& value) {
    if (!inTransaction_) {
        if (!exec("BEGIN IMMEDIATE")) return false;
        inTransaction_ = true;
    }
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

// The file went bad under an open store (it was overwritten, or the disk returned rubbish):
// move it aside like a damaged file found at open, and write everything known into a fresh
// store, in a transaction the next flush() commits. False when the failure was something else.
bool UserDefault::recoverIfDamaged() {
    if (!db_ || !isDamage(sqlite3_extended_errcode(db_))) return false;
    const std::string problem = sqlite3_errmsg(db_);
    auto known = std::move(values_);
    closeDb();
    moveAside(problem);
    std::string reopenProblem;
    const bool reopened = tryOpen(reopenProblem);
    values_ = std::move(known);
    if (!reopened) {
        closeDb();
        engine::log("UserDefault: cannot open store %s (%s); values are kept in memory only",
                    path_.c_str(), reopenProblem.c_str());
        return true;
    }
    for (const auto& [key, value] : values_) {
        if (!write(key, value)) {
            engine::log("UserDefault: cannot write %s: %s", key.c_str(), sqlite3_errmsg(db_));
            break;
        }
    }
    return true;
}

void UserDefault::flush() {
    if (!db_ || !inTransaction_) return;
    if (exec("COMMIT")) {
        inTransaction_ = false;
        return;
    }
    if (recoverIfDamaged() && db_ && exec("COMMIT")) {
        inTransaction_ = false;
        return;
    }
    if (db_) {
        engine::log("UserDefault: flush failed: %s", sqlite3_errmsg(db_));
        if (sqlite3_get_autocommit(db_)) inTransaction_ = false;  // sqlite rolled it back itself
    }
}

}  // namespace engine
